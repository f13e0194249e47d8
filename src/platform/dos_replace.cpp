// Files identified once on the host, and their replacement by a complete new file: written
// beside the old one, flushed, then renamed over it, the backup made just before; or, for a
// file that must stay the same file, written over it with its old text kept beside it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/host_file_keeping.h"
#include "platform/host_paths.h"
#include "platform/save_leftovers.h"

namespace korvan {
namespace {

Dos::StepHook stepHook = nullptr;

void Step(const char* step) {
  if (stepHook != nullptr) stepHook(step);
}

// Where the symlink `link` points, as an absolute path; empty when it cannot be read.
std::string LinkTarget(const std::string& link) {
  std::string target(PATH_MAX, '\0');
  ssize_t n = readlink(link.c_str(), target.data(), target.size());
  if (n <= 0 || n >= static_cast<ssize_t>(target.size())) return {};
  target.resize(static_cast<size_t>(n));
  return target[0] == '/' ? target : JoinHost(HostParent(link), target);
}

// Whether the host would follow the symlink `link` (of status `st`) for this process: in a
// sticky directory that everyone may write, only a link of this user or of the directory's
// owner, so that no one can have a file of someone else's written through a link planted there.
bool MayFollow(const std::string& link, const struct stat& st) {
  struct stat dir;
  if (stat(HostParent(link).c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || st.st_uid == geteuid() || st.st_uid == dir.st_uid;
}

// Where `path` leads when it is a symlink: its target, or for a link to nothing yet the place
// the link points at, so that the link stays and its target is written. Empty when a link on
// the way is one the host would not follow.
std::string ThroughLink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::string at = path;
  for (int hop = 0; hop < 40 && lstat(at.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++hop) {
    if (!MayFollow(at, st)) return {};
    at = LinkTarget(at);
    if (at.empty()) return path;
  }
  if (char* real = realpath(path.c_str(), nullptr)) {
    std::string target(real);
    free(real);
    return target;
  }
  std::string target = LinkTarget(path);
  return target.empty() ? path : target;
}

// Copies the whole of the file `from` into the open `to` at its position and flushes it;
// `length` gets the count copied. False on any failure.
bool CopyInto(const std::string& from, int to, off_t* length = nullptr) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  char chunk[16384];
  bool ok = true;
  off_t copied = 0;
  while (ok) {
    ssize_t n = read(in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t at = 0; ok && at < n;) {
      ssize_t w = write(to, chunk + at, static_cast<size_t>(n - at));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      at += std::max<ssize_t>(w, 0);
    }
    copied += n;
  }
  close(in);
  if (length != nullptr) *length = copied;
  return ok && fsync(to) == 0;
}

enum class Rewrite { kDone, kUntouched, kFailed };

// Rewrites the file `to` in place with the content of `from`: over the old bytes from the start,
// flushed, and only then cut to the new length, so that no moment leaves it emptied.
// kUntouched when it could not be opened, kFailed when it was cut short.
Rewrite RewriteWith(const std::string& from, const std::string& to) {
  int fd = open(to.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Rewrite::kUntouched;
  off_t length = 0;
  bool ok = CopyInto(from, fd, &length);
  if (ok) Step("written over");
  ok = ok && ftruncate(fd, length) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  return ok ? Rewrite::kDone : Rewrite::kFailed;
}

// 0 when a new text may take the place of `path`: nothing there, or a plain file this process
// may write, in a directory it may write.
uint16_t Replaceable(const std::string& path) {
  if (path.empty()) return kDosAccessDenied;  // a device
  struct stat dir;
  if (stat(HostParent(path).c_str(), &dir) != 0) return kDosPathNotFound;
  if (!HostWritable(HostParent(path), dir.st_mode)) return kDosAccessDenied;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    return errno == ENOENT ? kDosOk : DosErrorFromErrno(errno, kDosPathNotFound);
  }
  if (!S_ISREG(st.st_mode) || !HostWritable(path, st.st_mode)) return kDosAccessDenied;
  return kDosOk;
}

// Gives the old text of `file` the name `backup` as a second link, through a hidden name renamed
// over the old backup, so that the backup takes no room beside the new text. False when the
// host cannot link there (a file system without hard links): then it is copied.
bool LinkToBackup(const std::string& file, const std::string& backup) {
  std::string name;
  int fd = NewHiddenFileBeside(backup, name);
  if (fd < 0) return false;
  close(fd);
  // The hidden name was free a moment ago; link() refuses it should anything have come there.
  unlink(name.c_str());
  if (link(file.c_str(), name.c_str()) != 0) return false;
  if (rename(name.c_str(), backup.c_str()) == 0) return true;
  unlink(name.c_str());
  return false;
}

// Makes `backup` the old text of `file` with its mode, through a new name renamed over the old
// backup, so that an old backup gives way only to a complete one. A file replaced by a new one
// lends its own text; one written in place (`copy`) is copied.
uint16_t MakeBackup(const std::string& file, const struct stat& old, const std::string& backup,
                    bool copy) {
  struct stat st;
  if (lstat(backup.c_str(), &st) == 0 &&
      (!S_ISREG(st.st_mode) || !HostWritable(backup, st.st_mode))) {
    return kDosAccessDenied;
  }
  if (!copy && LinkToBackup(file, backup)) return kDosOk;
  std::string name;
  int fd = NewHiddenFileBeside(backup, name);
  if (fd < 0) return DosErrorFromErrno(errno, kDosPathNotFound);
  bool ok = CopyInto(file, fd) && fchmod(fd, ShareOwnership(fd, old)) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && rename(name.c_str(), backup.c_str()) == 0) return kDosOk;
  uint16_t error = ok ? DosErrorFromErrno(errno) : kDosWriteFault;
  unlink(name.c_str());
  return error;
}

// The new text written into the file itself, its old text kept whole beside it (the backup, or a
// hidden copy dropped once the new text is complete and flushed) and put back when the write
// fails.
uint16_t WriteInPlace(const std::string& newFile, const std::string& path, std::string oldCopy) {
  bool ownCopy = oldCopy.empty();
  if (ownCopy) {
    int fd = NewHiddenFileBeside(path, oldCopy, true);
    if (fd < 0) return DosErrorFromErrno(errno, kDosPathNotFound);
    bool ok = CopyInto(path, fd);
    if (!(close(fd) == 0 && ok)) {
      unlink(oldCopy.c_str());
      return kDosWriteFault;
    }
  }
  Step("old text kept");
  Rewrite written = RewriteWith(newFile, path);
  if (written == Rewrite::kFailed && RewriteWith(oldCopy, path) != Rewrite::kDone) {
    ownCopy = false;  // the copy is all that is left of the old text
  }
  if (written == Rewrite::kDone) Step("new text complete");
  if (ownCopy) unlink(oldCopy.c_str());
  return written == Rewrite::kDone ? kDosOk : kDosWriteFault;
}

// Puts the flushed `newFile` in the place of `path`. Pre: the caller removes `newFile` when
// it is still there afterwards.
uint16_t PutInPlace(const std::string& newFile, const std::string& path, bool backup) {
  if (uint16_t error = Replaceable(path)) return error;  // something else came there meanwhile
  struct stat old;
  if (lstat(path.c_str(), &old) != 0) {
    mode_t mask = umask(0);
    umask(mask);
    if (chmod(newFile.c_str(), 0666 & ~mask) != 0) return DosErrorFromErrno(errno);
  } else {
    // A file with other names stays one file, and a file whose owner, group, mode or extended
    // attributes a new file cannot be given keeps them: both are written in place.
    const bool inPlace =
        old.st_nlink > 1 || !MayGiveOwnership(old) || !GiveAttributesOf(path, old, newFile);
    std::string backupFile;
    if (backup) {
      backupFile = JoinHost(HostParent(path), HostBackupName(HostBaseName(path)));
      if (uint16_t error = MakeBackup(path, old, backupFile, inPlace)) return error;
    }
    if (inPlace) return WriteInPlace(newFile, path, backupFile);
    Step("old text kept");
  }
  if (rename(newFile.c_str(), path.c_str()) != 0) return DosErrorFromErrno(errno);
  int dir = open(HostParent(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return kDosOk;
}

}  // namespace

void Dos::SetStepHook(StepHook hook) {
  stepHook = hook;
}

void Dos::Look(HostFile& file) {
  struct stat st;
  file.seen = !file.path.empty() && stat(file.path.c_str(), &st) == 0;
  if (!file.seen) return;
  file.device = st.st_dev;
  file.inode = st.st_ino;
  file.size = st.st_size;
  file.modified = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
}

uint16_t Dos::Place(HostFile& file) const {
  if (file.resolved) return kDosOk;
  Resolved r;
  if (uint16_t err = Resolve(file.dosName, r)) return err;
  // An empty path (a device, or a link the host would not follow) refuses every write.
  if (r.hostName || DeviceNamed(r.dosName, emsDriver_) == Device::kNone) {
    file.path = ThroughLink(r.hostName ? r.HostFile() : JoinHost(r.hostDir, NameForNew(r)));
  }
  file.resolved = true;
  Look(file);
  return kDosOk;
}

uint32_t Dos::IdentifyFile(std::string_view path) {
  HostFile file;
  file.dosName = std::string(path);
  Place(file);
  uint32_t id = nextFileId_++;
  files_.emplace(id, std::move(file));
  return id;
}

void Dos::ForgetFile(uint32_t id) {
  files_.erase(id);
}

std::string Dos::IdentifiedName(uint32_t id) const {
  auto file = files_.find(id);
  return file == files_.end() ? std::string() : file->second.dosName;
}

bool Dos::ChangedOnDisk(uint32_t id) const {
  auto file = files_.find(id);
  if (file == files_.end()) return false;
  const HostFile& was = file->second;
  HostFile now = was;
  Look(now);
  if (!was.resolved || !now.seen) return false;
  return !was.seen || now.device != was.device || now.inode != was.inode || now.size != was.size ||
         now.modified != was.modified;
}

DosHostFile Dos::IdentifiedHostFile(uint32_t id) const {
  auto file = files_.find(id);
  if (file == files_.end() || !file->second.resolved) return {};
  const HostFile& f = file->second;
  return {f.path, f.seen, f.device, f.inode, f.size, f.modified};
}

DosHostFile Dos::HostFileNow(const std::string& path) {
  HostFile now;
  now.path = path;
  Look(now);
  return {now.path, now.seen, now.device, now.inode, now.size, now.modified};
}

uint16_t Dos::CreateReplacement(uint32_t id, uint16_t& handle) {
  auto file = files_.find(id);
  if (file == files_.end()) return kDosFileNotFound;
  if (uint16_t err = Place(file->second)) return err;
  if (uint16_t err = Replaceable(file->second.path)) return err;
  // What a save of this file that was killed half-way left beside it goes now.
  RemoveLeftoversBeside(file->second.path);
  RemoveLeftoversBeside(
      JoinHost(HostParent(file->second.path), HostBackupName(HostBaseName(file->second.path))));
  std::string newFile;
  int fd = NewHiddenFileBeside(file->second.path, newFile);
  if (fd < 0) return DosErrorFromErrno(errno, kDosPathNotFound);
  Handle h{true, fd, Device::kNone, DosOpenMode::kReadWrite};
  h.replaces = id;
  h.newFile = newFile;
  uint16_t err = NewHandle(std::move(h), handle);
  if (err != kDosOk) unlink(newFile.c_str());
  return err;
}

uint16_t Dos::CommitReplacement(uint16_t handle, bool backup) {
  Handle* h = Get(handle);
  if (h == nullptr || h->replaces == 0) return kDosInvalidHandle;
  ++replacementsCommitted_;
  Handle was = std::move(*h);
  *h = Handle{};
  bool flushed = fsync(was.fd) == 0;
  flushed = close(was.fd) == 0 && flushed;
  auto file = files_.find(was.replaces);
  uint16_t error = !flushed               ? kDosWriteFault
                   : file == files_.end() ? kDosFileNotFound
                                          : PutInPlace(was.newFile, file->second.path, backup);
  if (error == kDosOk) Look(file->second);
  unlink(was.newFile.c_str());  // still there after a failure or a write in place
  return error;
}

DosSaveStep Dos::SaveWhole(uint32_t id, std::span<const uint8_t> bytes, bool backup,
                           uint16_t& error) {
  uint16_t handle = 0;
  if ((error = CreateReplacement(id, handle)) != kDosOk) return DosSaveStep::kCreate;
  while (!bytes.empty()) {
    auto count = static_cast<uint16_t>(std::min<size_t>(bytes.size(), 0x8000));
    uint16_t done = 0;
    error = Write(handle, bytes.data(), count, done);
    if (error == kDosOk && done != count) error = kDosDiskFull;
    if (error != kDosOk) {
      Close(handle);
      return DosSaveStep::kWrite;
    }
    bytes = bytes.subspan(count);
  }
  if ((error = CommitReplacement(handle, backup)) != kDosOk) return DosSaveStep::kCommit;
  return DosSaveStep::kDone;
}

DosSaveStep Dos::SaveWhole(std::string_view path, std::span<const uint8_t> bytes, bool backup,
                           uint16_t& error) {
  uint32_t id = IdentifyFile(path);
  DosSaveStep step = SaveWhole(id, bytes, backup, error);
  ForgetFile(id);
  return step;
}

bool Dos::IsDeviceName(std::string_view path) const {
  DosPath p;
  if (drives_.Parse(path, p) != kDosOk || p.parts.empty() ||
      DeviceNamed(p.parts.back(), emsDriver_) == Device::kNone) {
    return false;
  }
  Resolved r;
  return Resolve(path, r) != kDosOk || !r.hostName;
}

}  // namespace korvan
