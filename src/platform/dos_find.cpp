// DOS directory services: find first/next, the current directory, making and removing
// directories, free disk space.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>

#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/host_paths.h"

namespace korvan {

namespace {

// Converts to local time and packs the fields into two 16-bit words: year since 1980, month and
// day in the date; hour, minute and halved seconds in the time. 2024-03-15 13:45:30 gives 44, 3,
// 15 and so 0x586F, then 13, 45, 15 and so 0x6DAF. An odd second is rounded down.
void PackTime(time_t t, DosDirEntry& e) {
  tm local{};
  localtime_r(&t, &local);
  if (local.tm_year < 80) {
    e.date = (1 << 5) | 1;  // 1 January 1980, the first day DOS can hold
    e.time = 0;
    return;
  }
  // The year has seven bits, so 2107 (1980 + 127) is the last one; a later year is shown as 2107
  // instead of spilling out of the word.
  int year = std::min(local.tm_year - 80, 127);
  e.date = static_cast<uint16_t>((year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  e.time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

}  // namespace

// Reads the whole directory now and keeps the result in `find.entries`; FindNext only steps
// through that list, so files made or deleted during a search do not disturb it.
uint16_t Dos::FindFirst(std::string_view mask, uint8_t attributes, DosFind& find) {
  find = DosFind{};
  DosPath p;
  if (uint16_t err = drives_.Parse(mask, p, true)) return err;
  // A bare root such as "C:\" leaves no component to serve as the pattern, and `back()` below
  // needs one.
  if (p.parts.empty()) return kDosPathNotFound;
  std::string hostDir;
  if (uint16_t err = drives_.HostDir(p, p.parts.size() - 1, hostDir)) return err;
  const std::string& pattern = p.parts.back();
  if (attributes == kDosVolume) return kDosNoMoreFiles;  // the drives have no labels

  // One host name per DOS name: of names differing only in case, the one a look-up finds.
  std::map<std::string, std::string> names;
  if (DIR* dir = opendir(hostDir.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      auto dos = DosNameOfHost(name);
      if (!dos || !DosWildcardMatch(pattern, *dos)) continue;
      auto [it, added] = names.emplace(*dos, name);
      // Readme.txt and README.TXT both become README.TXT; 'E' sorts before 'e', so README.TXT
      // stays whatever order readdir delivers them in.
      if (!added && name < it->second) it->second = name;
    }
    closedir(dir);
  } else {
    return DosErrorFromErrno(errno, kDosPathNotFound);
  }
  std::vector<std::pair<std::string, std::string>> order;
  // A root directory has no dot entries. Elsewhere they come first, and the map then gives the
  // rest in byte order of their DOS names.
  if (p.parts.size() > 1) {
    for (const char* dot : {".", ".."})
      if (DosWildcardMatch(pattern, dot)) order.emplace_back(dot, dot);
  }
  for (auto& [dos, host] : names) order.emplace_back(dos, host);

  for (auto& [dos, host] : order) {
    std::string file = host == "."    ? hostDir
                       : host == ".." ? hostDir + "/.."
                                      : JoinHost(hostDir, host);
    bool exists = false;
    uint8_t a = AttributesOf(file, host, exists);
    if (!exists) continue;  // a broken link
    // Each hidden, system or directory bit the entry has must have been asked for: a hidden
    // directory needs both bits in `attributes`. Other bits, such as read-only, do not exclude an
    // entry.
    if (a & (kDosHidden | kDosSystem | kDosDirectory) & ~attributes) continue;
    struct stat st;
    if (stat(file.c_str(), &st) != 0) continue;
    DosDirEntry e;
    e.attributes = a;
    e.size = S_ISDIR(st.st_mode) ? 0
                                 : static_cast<uint32_t>(std::min<uint64_t>(
                                       static_cast<uint64_t>(st.st_size), 0xFFFFFFFF));
    PackTime(st.st_mtime, e);
    e.name = dos;
    find.entries.push_back(std::move(e));
  }
  return FindNext(find);
}

// `next` moves only on success, so calls past the end keep answering kDosNoMoreFiles and leave
// `found` as it was.
uint16_t Dos::FindNext(DosFind& find) {
  if (find.next >= find.entries.size()) return kDosNoMoreFiles;
  find.found = find.entries[find.next++];
  return kDosOk;
}

// The answer is the number of drive letters, 26, whether or not the drive exists.
uint8_t Dos::SetCurrentDrive(uint8_t drive) noexcept {
  drives_.SetCurrent(drive);
  return DosDrives::kDrives;
}

// Here 0 is the current drive and 1 is A:, while `drives_` counts A: as 0; drive 3 thus becomes
// index 2, C:. The path comes without drive or leading backslash, and is empty for the root.
uint16_t Dos::CurrentDirectory(uint8_t drive, std::string& path) const {
  int d = drive == 0 ? drives_.Current() : drive - 1;
  if (!drives_.Exists(d)) return kDosInvalidDrive;
  path.clear();
  for (const std::string& part : drives_.CurrentDir(d)) {
    if (!path.empty()) path += '\\';
    path += part;
  }
  return kDosOk;
}

uint16_t Dos::SetCurrentDirectory(std::string_view path) {
  DosPath p;
  if (uint16_t err = drives_.Parse(path, p)) return err;
  std::string host;
  // Called only for its check: the directory is stored once it is known to exist. It is stored for
  // the drive in the path, and the current drive stays the same.
  if (uint16_t err = drives_.HostDir(p, p.parts.size(), host)) return err;
  drives_.SetCurrentDir(p.drive, std::move(p.parts));
  return kDosOk;
}

uint16_t Dos::CurrentHostDirectory(std::string& host) const {
  DosPath p{drives_.Current(), drives_.CurrentDir(drives_.Current())};
  return drives_.HostDir(p, p.parts.size(), host);
}

uint16_t Dos::MakeDirectory(std::string_view path) {
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  if (r.hostName || DeviceNamed(r.dosName, emsDriver_) != Device::kNone) return kDosAccessDenied;
  if (mkdir(JoinHost(r.hostDir, NameForNew(r)).c_str(), 0777) != 0)
    return DosErrorFromErrno(errno, kDosPathNotFound);
  return kDosOk;
}

uint16_t Dos::RemoveDirectory(std::string_view path) {
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  if (!r.hostName) return kDosPathNotFound;
  std::string dir = r.HostFile();
  struct stat st;
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kDosPathNotFound;
  // Both sides hold upper-case components, so plain equality is enough. Only the directory itself
  // is caught here; a parent of it is left to rmdir, which refuses a directory that is not empty.
  if (r.path.parts == drives_.CurrentDir(r.path.drive)) return kDosCurrentDirectory;
  if (rmdir(dir.c_str()) != 0) return DosErrorFromErrno(errno, kDosPathNotFound);
  // The attributes are kept by host path; left behind, they would pass to a later entry of the
  // same name.
  extraAttributes_.erase(dir);
  return kDosOk;
}

uint16_t Dos::DiskFree(uint8_t drive, DosDiskFree& free) const {
  free = DosDiskFree{};
  int d = drive == 0 ? drives_.Current() : drive - 1;
  if (!drives_.Exists(d)) return kDosInvalidDrive;
  if (diskFreeOverride_) {
    free = *diskFreeOverride_;
    return kDosOk;
  }
  struct statvfs vfs;
  if (statvfs(drives_.Root(d).c_str(), &vfs) != 0) return kDosInvalidDrive;
  uint64_t total = uint64_t{vfs.f_blocks} * vfs.f_frsize;
  uint64_t avail = uint64_t{vfs.f_bavail} * vfs.f_frsize;
  // Clusters of up to 64 sectors of 512 bytes, and at most 65535 of them: a large disk shows
  // as the 2 GB a DOS drive can have.
  free.bytesPerSector = 512;
  free.sectorsPerCluster = 1;
  // Doubles the cluster until the count fits 16 bits: 100 MB is 204800 clusters of one sector,
  // 102400 of two, 51200 of four, so it stops at four.
  while (free.sectorsPerCluster < 64 && total / (free.sectorsPerCluster * 512u) > 0xFFFF)
    free.sectorsPerCluster = static_cast<uint16_t>(free.sectorsPerCluster * 2);
  uint64_t cluster = free.sectorsPerCluster * 512u;
  free.totalClusters = static_cast<uint16_t>(std::min<uint64_t>(total / cluster, 0xFFFF));
  free.freeClusters = static_cast<uint16_t>(std::min<uint64_t>(avail / cluster, 0xFFFF));
  return kDosOk;
}

}  // namespace korvan
