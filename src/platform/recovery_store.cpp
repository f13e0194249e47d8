// Recovery files on the host: the private directory, whole-file replacement, listing, and the
// liveness of the process that wrote a file.
#include "platform/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/host_paths.h"
#include "platform/private_directory.h"

namespace korvan {
namespace {

// write may take only part of the bytes; the span shrinks by what was taken until nothing is left.
// Empty input succeeds without a call.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, since repeating it could loop for ever.
    if (n <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return true;
}

// Makes a rename in the directory last through a power cut. Errors are ignored: by then the new
// file is already in place.
void SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// A directory the user owns and no one else may enter; one with wider permissions is narrowed.
bool PrivateDirectory(const std::string& dir) {
  // A directory that is already there is no failure, but it still has to pass the checks below.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // lstat does not follow links, so a symbolic link in the directory's place is refused even when
  // it leads to a directory of the user's.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    return false;
  }
  // The mask 077 picks the group's and others' bits: 0755 leaves 055 and is narrowed, 0700 leaves
  // 0 and needs no chmod.
  return (st.st_mode & 077) == 0 || chmod(dir.c_str(), 0700) == 0;
}

// Field 22 of /proc/<pid>/stat, after the command name in parentheses (which may hold blanks).
uint64_t StartTicks(int64_t pid) {
  // Returns 0 when the process or its stat line cannot be read, which ProcessIdentity takes as
  // "not known".
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // Searched from the end because the command name may itself hold a closing parenthesis.
  size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  const char* p = line.c_str() + close + 1;
  // The fields after the name start with the state, field 3.
  for (int field = 3; field < 22; ++field) {
    while (*p == ' ') ++p;
    while (*p != ' ' && *p != '\0') ++p;
  }
  // The loop has skipped the 19 fields from 3 to 21; strtoull passes over the blank before field
  // 22 itself.
  return std::strtoull(p, nullptr, 10);
}

// Stays empty when the host has no such file, and Running then leaves the boot out of the
// comparison.
std::string BootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(in, id);
  return id;
}

}  // namespace

RecoveryStore::RecoveryStore(std::string directory) noexcept : directory_(std::move(directory)) {}

std::string RecoveryStore::PathOf(std::string_view name) const {
  return JoinHost(directory_, std::string(name));
}

bool RecoveryStore::MakeDirectory() const noexcept {
  // Each missing parent is made private too: a state directory is the user's alone.
  for (size_t slash = directory_.find('/', 1); slash != std::string::npos;
       slash = directory_.find('/', slash + 1)) {
    // The search starts at 1 to pass over the root: "/home/u/state" tries "/home", then "/home/u",
    // and leaves the last part to PrivateDirectory.
    std::string parent = directory_.substr(0, slash);
    struct stat st;
    // A failed mkdir is fine when a directory is there already. stat follows links, so a parent,
    // unlike the last directory, may be a symbolic link.
    if (mkdir(parent.c_str(), 0700) != 0 &&
        (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
      return false;
    }
  }
  return PrivateDirectory(directory_);
}

bool RecoveryStore::Write(std::string_view name, std::span<const uint8_t> bytes) noexcept {
  if (!Enabled() || !MakeDirectory()) return false;
  std::string final = PathOf(name);
  // Made in the same directory because rename cannot cross file systems. The leading full stop
  // keeps it out of List, and the ending is what RemoveAbandonedWrites looks for.
  std::string temporary = PathOf("." + std::string(name) + ".XXXXXX");
  // mkostemp makes the file 0600 and exclusively.
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The bytes must be on the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  // close stands first so that the descriptor is released even when the write failed; its own
  // error counts as a failed write.
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temporary.c_str(), final.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(directory_);
  return true;
}

bool RecoveryStore::Read(std::string_view name, std::vector<uint8_t>& bytes,
                         size_t limit) const noexcept {
  bytes.clear();
  if (!Enabled()) return false;
  // O_NOFOLLOW makes a symbolic link under this name fail to open.
  int fd = open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  uint8_t chunk[16384];
  bool ok = true;
  // Whole chunks are added, so a file that is too long returns true with more than `limit` bytes,
  // and the caller must compare the size. With a limit of 20000, two full chunks (32768 bytes) end
  // the loop.
  while (bytes.size() <= limit) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // 0 is the end of the file and a success; a negative count is a read error, and `bytes` then
      // holds only what came before it.
      ok = n == 0;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  return ok;
}

void RecoveryStore::Remove(std::string_view name) noexcept {
  if (Enabled()) unlink(PathOf(name).c_str());
}

std::vector<std::string> RecoveryStore::List() const {
  std::vector<std::string> names;
  if (!Enabled()) return names;
  DIR* dir = opendir(directory_.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    // Passes over "." and ".." as well as the new files of Write.
    if (entry->d_name[0] == '.') continue;
    struct stat st;
    std::string path = PathOf(entry->d_name);
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  // readdir gives the names in no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

void RecoveryStore::RemoveAbandonedWrites(int64_t seconds) noexcept {
  if (!Enabled()) return;
  DIR* dir = opendir(directory_.c_str());
  if (dir == nullptr) return;
  const int64_t now = WallClockSeconds();
  while (dirent* entry = readdir(dir)) {
    std::string_view name(entry->d_name);
    // The shortest name Write makes is ".a.XXXXXX", 9 characters, with its second full stop 7 from
    // the end. Other names are left alone.
    if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') continue;
    std::string path = PathOf(name);
    struct stat st;
    // The age is taken from the last modification, so a file still being written by another
    // process is young and stays.
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > seconds) {
      unlink(path.c_str());
    }
  }
  closedir(dir);
}

ProcessIdentity RecoveryStore::Self() noexcept {
  ProcessIdentity self;
  self.pid = getpid();
  self.startTicks = StartTicks(self.pid);
  self.bootId = BootId();
  return self;
}

bool RecoveryStore::Running(const ProcessIdentity& process) noexcept {
  if (process.pid <= 0 || process.pid > INT_MAX) return false;
  // After a restart no recorded process can be running, whatever has its pid now. An empty
  // recorded id skips this test.
  if (!process.bootId.empty() && process.bootId != BootId()) return false;
  if (ProcessGone(static_cast<long>(process.pid))) return false;
  // Without a recorded start time the pid alone decides; otherwise a differing time means the pid
  // was given to another process.
  return process.startTicks == 0 || StartTicks(process.pid) == process.startTicks;
}

int64_t RecoveryStore::WallClockSeconds() noexcept {
  return static_cast<int64_t>(std::time(nullptr));
}

std::string RecoveryStore::LocalTimeText(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return "an unknown time";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// A relative `stateHome` is passed over just like a missing one, and `home` is tried next.
std::string RecoveryDirectory(const char* stateHome, const char* home) {
  if (stateHome != nullptr && stateHome[0] == '/') return JoinHost(stateHome, "korvan/recover");
  if (home != nullptr && home[0] == '/') return JoinHost(home, ".local/state/korvan/recover");
  return {};
}

}  // namespace korvan
