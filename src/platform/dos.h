// DOS's file services on the host: files by handle, find first/next, attributes, rename,
// delete, the current drive and directory, free disk space and the character devices (the
// printer on handle 4, "EMMXXXX0" when an EMS driver is loaded). Every call returns 0 or the
// error code DOS gives; names are DOS names (code page 437, '\' or '/', any case).
//
// Host names: a file that exists keeps its host name when it is written again; a new file
// gets its name in lower case, except that a name this machine renamed or deleted comes back
// with its former host name. A save replaces the host file identified once (IdentifyFile), so
// One.pas is saved as One.pas and backed up as One.bak, and ONE.PAS beside it is never taken.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_drives.h"
#include "platform/dos_error.h"

namespace korvan {

class Printer;

// File attribute bits.
inline constexpr uint8_t kDosReadOnly = 0x01;
inline constexpr uint8_t kDosHidden = 0x02;
inline constexpr uint8_t kDosSystem = 0x04;
inline constexpr uint8_t kDosVolume = 0x08;
inline constexpr uint8_t kDosDirectory = 0x10;
inline constexpr uint8_t kDosArchive = 0x20;

// The standard handles every program starts with.
inline constexpr uint16_t kDosStdIn = 0;
inline constexpr uint16_t kDosStdOut = 1;
inline constexpr uint16_t kDosStdErr = 2;
inline constexpr uint16_t kDosStdAux = 3;
inline constexpr uint16_t kDosStdPrn = 4;

enum class DosOpenMode : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };
enum class DosSeekFrom : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };
// The steps of writing a whole file, numbered as a buffer's save reports them.
enum class DosSaveStep : uint8_t { kDone = 0, kCreate = 1, kWrite = 2, kCommit = 3 };

// One directory entry as find first/next reports it. `name` is the DOS form (upper case);
// long host names are reported whole. Time and date are in DOS's packed form.
struct DosDirEntry {
  uint8_t attributes = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
  std::string name;
};

// A search in progress, the part of the disk transfer area a program keeps between find
// first and find next: `found` is the entry the last call reported.
struct DosFind {
  DosDirEntry found;
  std::vector<DosDirEntry> entries;
  size_t next = 0;
};

// Free space as DOS function 36h reports it: free bytes = sectorsPerCluster x bytesPerSector x
// freeClusters.
struct DosDiskFree {
  uint16_t sectorsPerCluster = 0;
  uint16_t bytesPerSector = 0;
  uint16_t freeClusters = 0;
  uint16_t totalClusters = 0;

  uint64_t FreeBytes() const noexcept {
    return uint64_t{sectorsPerCluster} * bytesPerSector * freeClusters;
  }
};

// A host file as a recovery file names it: where it is and what was there (`seen`: a file was).
struct DosHostFile {
  std::string path;
  bool seen = false;
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modified = 0;  // modification time in nanoseconds

  bool SameAs(const DosHostFile& other) const noexcept {
    return seen == other.seen && (!seen || (device == other.device && inode == other.inode &&
                                            size == other.size && modified == other.modified));
  }
};

class Dos {
 public:
  // DOS's default of 20 handles per program, the five standard ones included.
  static constexpr int kMaxHandles = 20;

  // `console` takes what is written to handles 1 and 2 (the BIOS teletype); `emsDriver` says
  // whether the "EMMXXXX0" device exists.
  Dos(DosDrives drives, Printer& printer, bool emsDriver, std::function<void(uint8_t)> console);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // 3Ch: creates the file, or empties it when it exists (5 when it is read-only or a
  // directory); the handle is open for reading and writing.
  uint16_t Create(std::string_view path, uint8_t attributes, uint16_t& handle);
  // 5Bh: creates a file that does not exist yet, atomically on the host; 80 when a file or
  // directory of that name (in any case) or a device of that name is there already. With
  // `permissionsOf`, a DOS path: when a file is there, the new file is to hold a copy of its
  // text and takes its permissions (ShareOwnership); otherwise 0666 less the umask.
  uint16_t CreateNew(std::string_view path, uint8_t attributes, uint16_t& handle,
                     std::string_view permissionsOf = {});
  // CreateNew for a file only its owner may read and write (the program's memory, swapped out).
  uint16_t CreatePrivate(std::string_view path, uint8_t attributes, uint16_t& handle);
  // 3Dh: opens a file or device (5 for writing to a read-only file or opening a directory).
  uint16_t Open(std::string_view path, DosOpenMode mode, uint16_t& handle);
  // 3Fh/40h: `done` is the count moved; a short read means the end of the file, a short write
  // a full disk. Writing 0 bytes cuts the file at the current position.
  uint16_t Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& done);
  uint16_t Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done);
  // 42h: `position` is the new offset from the start; a position before the start is error 25.
  uint16_t Seek(uint16_t handle, DosSeekFrom from, int32_t offset, uint32_t& position);
  uint16_t Close(uint16_t handle);
  // 45h: a second handle for the same open file, sharing its position.
  uint16_t Duplicate(uint16_t handle, uint16_t& copy);
  // 68h: writes the file's buffers to disk; for the printer, ends the print job.
  uint16_t Commit(uint16_t handle);

  // 41h (5 for a read-only file or a directory), 56h (5 when the new name exists, 17 across
  // drives), 43h.
  uint16_t Delete(std::string_view path);
  uint16_t Rename(std::string_view from, std::string_view to);
  uint16_t GetAttributes(std::string_view path, uint8_t& attributes);
  uint16_t SetAttributes(std::string_view path, uint8_t attributes);

  // 4Eh/4Fh: entries matching the mask's last component, sorted by name, "." and ".." first
  // (not in a root). Hidden, system and directory entries are found only when `attributes`
  // holds their bits. 18 when nothing (more) matches, 3 when the directory does not exist.
  uint16_t FindFirst(std::string_view mask, uint8_t attributes, DosFind& find);
  uint16_t FindNext(DosFind& find);

  // 19h/0Eh: drive 0 = A:. Selecting a drive that does not exist changes nothing; the result
  // is the number of drive letters.
  uint8_t CurrentDrive() const noexcept { return static_cast<uint8_t>(drives_.Current()); }
  uint8_t SetCurrentDrive(uint8_t drive) noexcept;
  // 47h: drive 0 = the current one, 1 = A:; the path without drive and leading '\' ("" at the
  // root). 15 for a drive that does not exist.
  uint16_t CurrentDirectory(uint8_t drive, std::string& path) const;
  // 3Bh: 3 when the path is not a directory.
  uint16_t SetCurrentDirectory(std::string_view path);
  // 39h/3Ah.
  uint16_t MakeDirectory(std::string_view path);
  uint16_t RemoveDirectory(std::string_view path);

  // 36h: drive 0 = the current one, 1 = A:; 15 for a drive that does not exist.
  uint16_t DiskFree(uint8_t drive, DosDiskFree& free) const;
  // Makes DiskFree report `free` for every drive (tests of a full disk); nothing: the host's
  // real figures.
  void SetDiskFreeOverride(std::optional<DosDiskFree> free) { diskFreeOverride_ = free; }

  // Files identified once on the host, so that a save writes the file it was read from and no
  // other: a case variant beside it is never taken for it. Ids are not 0.
  //
  // Resolves `path` now and keeps where it leads: the file (a symlink's target), or where a
  // new file of that name goes. A path that leads nowhere yet (its directory does not exist)
  // is resolved at its first replacement.
  uint32_t IdentifyFile(std::string_view path);
  void ForgetFile(uint32_t id);
  // The name the file was identified by, as given; empty for an unknown id.
  std::string IdentifiedName(uint32_t id) const;
  // True when a file is at the identified place that is not the one seen there when it was
  // identified or last saved: another inode, size or modification time, or a file where none
  // was. A file that is gone has not changed (writing it loses nothing).
  bool ChangedOnDisk(uint32_t id) const;
  // Where the identified file is on the host, with what was there when it was identified or
  // last saved; an empty path for an unknown id, a device, or a place not resolved yet.
  DosHostFile IdentifiedHostFile(uint32_t id) const;
  // What is at a host path now.
  static DosHostFile HostFileNow(const std::string& path);
  // A handle on a new file for the whole new text of the identified file, created exclusively
  // in its directory under a name that did not exist. 5 for a device name, a read-only file,
  // a directory or anything but a plain file at the place, and a read-only directory. Closing
  // the handle without CommitReplacement drops the new file.
  uint16_t CreateReplacement(uint32_t id, uint16_t& handle);
  // Flushes and closes the new file and puts it in the old one's place with the old one's
  // owner, group, mode and extended attributes; with `backup`, the old text becomes NAME.BAK
  // beside it first (an old backup that is read-only or not a plain file refuses the save). A
  // file with other hard links, or one whose owner, group, mode or attributes a new file cannot
  // be given, is written in place, never emptied on the way, its old text kept whole beside it
  // until the new one is complete and flushed. Whatever fails or ends the process, the old text
  // or the new is whole on disk; the new file is gone unless the process ended.
  uint16_t CommitReplacement(uint16_t handle, bool backup);
  // The whole of `bytes` as the new text of a file through a replacement, and the step that
  // failed with its DOS error (a short write is kDosDiskFull). By name: resolved once, now.
  DosSaveStep SaveWhole(uint32_t id, std::span<const uint8_t> bytes, bool backup, uint16_t& error);
  DosSaveStep SaveWhole(std::string_view path, std::span<const uint8_t> bytes, bool backup,
                        uint16_t& error);
  // True when the last component of `path` names a DOS device (PRN.PAS is the printer) and no
  // host file has that name: a host file prn.pas is that file, for every call here.
  bool IsDeviceName(std::string_view path) const;
  // Makes file writes stop short once `bytes` more have gone out (tests of a full disk, where
  // no small file system can be mounted); nothing: no limit.
  void SetWriteLimit(std::optional<uint32_t> bytes) { writeLimit_ = bytes; }
  // Called at the steps of a replacement ("old text kept", "written over", "new text
  // complete"), for tests that end a save between two of them; null for none.
  using StepHook = void (*)(const char* step);
  static void SetStepHook(StepHook hook);
  // How many replacements were committed (or tried): a file on a drive can change only
  // through one, so a run with none must leave every file as it was.
  uint32_t ReplacementsCommitted() const noexcept { return replacementsCommitted_; }

  // 60h: the full upper-case form of a path ("C:\SRC\PROG.PAS"); the file need not exist.
  uint16_t FullPath(std::string_view path, std::string& full) const;
  // The host path of a DOS path and whether the entry exists there; a new name is lower case.
  // Error 3 when the directory it is in does not exist. For the machine's own services.
  uint16_t HostPath(std::string_view path, std::string& host, bool& exists) const;
  // The host directory of the current directory of the current drive.
  uint16_t CurrentHostDirectory(std::string& host) const;

  const DosDrives& Drives() const noexcept { return drives_; }

 private:
  enum class Device : uint8_t { kNone, kConsole, kAux, kPrinter, kNull, kEms };
  struct Handle {
    bool open = false;
    int fd = -1;  // a file's host descriptor
    Device device = Device::kNone;
    DosOpenMode mode = DosOpenMode::kReadWrite;
    uint32_t replaces = 0;  // the identified file a replacement's new file is for
    std::string newFile;    // a replacement's new file, removed unless committed
  };
  // An identified file: `path` is the host file or where a new one goes, empty for a device or
  // a symlink the host would not follow (another user's, in a shared sticky directory);
  // the rest is what was there when it was identified or last saved.
  struct HostFile {
    std::string dosName;
    std::string path;
    bool resolved = false;
    bool seen = false;
    uint64_t device = 0, inode = 0;
    int64_t size = 0, modified = 0;  // modification time in nanoseconds
  };
  // Where a DOS path leads: the host directory of its parent, the DOS name of the last
  // component and its host name when it exists.
  struct Resolved {
    DosPath path;
    std::string hostDir;
    std::string dosName;
    std::optional<std::string> hostName;
    std::string HostFile() const;
  };

  uint16_t Resolve(std::string_view path, Resolved& out, bool wildcardLast = false) const;
  static Device DeviceNamed(std::string_view dosName, bool emsDriver);
  uint16_t NewHandle(Handle h, uint16_t& handle);
  Handle* Get(uint16_t handle);
  uint8_t AttributesOf(const std::string& hostFile, const std::string& hostName,
                       bool& exists) const;
  std::string NameForNew(const Resolved& r) const;
  // CreateNew with the host file's permission bits, `like` the status of the file to take the
  // owner and group of.
  uint16_t CreateNewFile(std::string_view path, uint8_t attributes, uint16_t& handle, mode_t mode,
                         const struct stat* like);
  void Forget(const Resolved& r, const std::string& hostName);
  static void Look(HostFile& file);
  // Resolves the file's name once; the DOS error while it leads nowhere.
  uint16_t Place(HostFile& file) const;

  DosDrives drives_;
  Printer& printer_;
  bool emsDriver_;
  std::function<void(uint8_t)> console_;
  std::array<Handle, kMaxHandles> handles_;
  // Hidden, system and archive bits the host cannot hold, by host path; the archive bit is on
  // for a file without an entry.
  std::map<std::string, uint8_t> extraAttributes_;
  // Host names of files renamed or deleted here, by host directory + '/' + DOS name.
  std::map<std::string, std::string> formerNames_;
  std::optional<DosDiskFree> diskFreeOverride_;
  std::map<uint32_t, HostFile> files_;
  uint32_t nextFileId_ = 1;
  std::optional<uint32_t> writeLimit_;
  uint32_t replacementsCommitted_ = 0;
};

}  // namespace korvan
