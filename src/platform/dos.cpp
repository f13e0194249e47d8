// DOS file handles, names and attributes on the host.
#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos_names.h"
#include "platform/host_file_keeping.h"
#include "platform/host_paths.h"
#include "platform/printer.h"

namespace korvan {

// Maps DOS calls on paths and handles onto host files. Path calls go through Resolve, which finds
// the host directory and, if the entry exists, its host name; HostFile may be called only when
// that name is set. AttributesOf then merges the host's permissions with the bits kept in
// extraAttributes_. Read, Write and the other handle calls look up a slot of handles_ through Get,
// where a descriptor of -1 means a device. Delete and Rename leave host names in formerNames_,
// which NameForNew reads when a name is created again.
std::string Dos::Resolved::HostFile() const {
  return JoinHost(hostDir, *hostName);
}

// Fills slots 0 to 4 with the standard devices. NewHandle takes the lowest free slot, so the first
// file opened gets handle 5 unless a standard handle was closed before.
Dos::Dos(DosDrives drives, Printer& printer, bool emsDriver, std::function<void(uint8_t)> console)
    : drives_(std::move(drives)),
      printer_(printer),
      emsDriver_(emsDriver),
      console_(std::move(console)) {
  handles_[kDosStdIn] = {true, -1, Device::kConsole, DosOpenMode::kRead};
  handles_[kDosStdOut] = {true, -1, Device::kConsole, DosOpenMode::kWrite};
  handles_[kDosStdErr] = {true, -1, Device::kConsole, DosOpenMode::kWrite};
  handles_[kDosStdAux] = {true, -1, Device::kAux, DosOpenMode::kReadWrite};
  handles_[kDosStdPrn] = {true, -1, Device::kPrinter, DosOpenMode::kWrite};
}

// Handles still open are closed here, and a replacement's new file that was not committed is
// removed, as Close does.
Dos::~Dos() {
  for (Handle& h : handles_) {
    if (h.open && h.fd >= 0) close(h.fd);
    if (h.open && !h.newFile.empty()) unlink(h.newFile.c_str());
  }
}

// Succeeds when the last component does not exist: hostName is then empty and the caller decides
// what that means. Only the directory must exist. For C:\SRC\ONE.PAS there are two parts, so
// HostDir walks the first one and ONE.PAS is looked up in the result. A bare root has no last
// component and is refused.
uint16_t Dos::Resolve(std::string_view path, Resolved& out, bool wildcardLast) const {
  if (uint16_t err = drives_.Parse(path, out.path, wildcardLast)) return err;
  if (out.path.parts.empty()) return kDosPathNotFound;
  if (uint16_t err = drives_.HostDir(out.path, out.path.parts.size() - 1, out.hostDir)) return err;
  out.dosName = out.path.parts.back();
  out.hostName = DosDrives::FindEntry(out.hostDir, out.dosName);
  return kDosOk;
}

// The extension is cut off first, so PRN.PAS gives PRN. The comparison is with upper-case names,
// so callers pass the DOS name from Resolve and not the path as typed.
Dos::Device Dos::DeviceNamed(std::string_view dosName, bool emsDriver) {
  std::string_view base = dosName.substr(0, dosName.find('.'));
  if (base == "CON") return Device::kConsole;
  // The serial and parallel ports DOS names: COM1 to COM4, LPT1 to LPT3.
  auto port = [&](std::string_view prefix, char last) {
    // Exactly one digit may follow the prefix: COM4 is a port, while COM5, COM10 and LPT4 are
    // ordinary file names.
    return base.size() == 4 && base.substr(0, 3) == prefix && base[3] >= '1' && base[3] <= last;
  };
  if (base == "AUX" || port("COM", '4')) return Device::kAux;
  if (base == "PRN" || port("LPT", '3')) return Device::kPrinter;
  if (base == "NUL") return Device::kNull;
  if (base == "EMMXXXX0" && emsDriver) return Device::kEms;
  return Device::kNone;
}

// Takes over the descriptor in `h`: when all slots are in use it is closed here, so callers must
// not close it themselves after an error.
uint16_t Dos::NewHandle(Handle h, uint16_t& handle) {
  for (int i = 0; i < kMaxHandles; ++i) {
    if (handles_[i].open) continue;
    h.open = true;
    handles_[i] = h;
    handle = static_cast<uint16_t>(i);
    return kDosOk;
  }
  if (h.fd >= 0) close(h.fd);
  return kDosTooManyOpenFiles;
}

// The pointer leads into handles_ itself, so changes through it are lasting. It is null for a
// number out of range as well as for a closed slot.
Dos::Handle* Dos::Get(uint16_t handle) {
  if (handle >= kMaxHandles || !handles_[handle].open) return nullptr;
  return &handles_[handle];
}

uint8_t Dos::AttributesOf(const std::string& hostFile, const std::string& hostName,
                          bool& exists) const {
  struct stat st;
  exists = stat(hostFile.c_str(), &st) == 0;
  if (!exists) return 0;
  uint8_t attributes = 0;
  if (!HostWritable(hostFile, st.st_mode)) attributes |= kDosReadOnly;
  if (S_ISDIR(st.st_mode)) attributes |= kDosDirectory;
  auto extra = extraAttributes_.find(hostFile);
  if (extra != extraAttributes_.end()) {
    attributes |= extra->second;
  } else {
    if (!S_ISDIR(st.st_mode)) attributes |= kDosArchive;
    if (hostName.size() > 1 && hostName[0] == '.' && hostName != "..") attributes |= kDosHidden;
  }
  return attributes;
}

std::string Dos::NameForNew(const Resolved& r) const {
  auto former = formerNames_.find(r.hostDir + '/' + r.dosName);
  if (former != formerNames_.end()) return former->second;
  return HostNameForNew(r.dosName);
}

// Records a name rather than dropping one: the DOS name is gone from the directory, and its host
// spelling is kept for NameForNew. A later call for the same DOS name overwrites the entry.
void Dos::Forget(const Resolved& r, const std::string& hostName) {
  formerNames_[r.hostDir + '/' + r.dosName] = hostName;
}

uint16_t Dos::Create(std::string_view path, uint8_t attributes, uint16_t& handle) {
  if (attributes & (kDosVolume | kDosDirectory)) return kDosAccessDenied;
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  // A host file of a device's name (con.pas) is the file; only a name without one is the device.
  if (Device d = DeviceNamed(r.dosName, emsDriver_); d != Device::kNone && !r.hostName)
    return NewHandle({true, -1, d, DosOpenMode::kReadWrite}, handle);
  std::string file;
  int fd = -1;
  if (r.hostName) {
    file = r.HostFile();
    bool exists = false;
    uint8_t old = AttributesOf(file, *r.hostName, exists);
    // Must come before the open, because O_TRUNC empties the file as soon as that succeeds.
    if (old & (kDosDirectory | kDosReadOnly)) return kDosAccessDenied;
    fd = open(file.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
  } else {
    file = JoinHost(r.hostDir, NameForNew(r));
    // O_EXCL makes the open fail if a file has appeared under this name since Resolve looked,
    // instead of taking it over.
    fd = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) return DosErrorFromErrno(errno, kDosPathNotFound);
  // Read-only is left out because it lives in the host's mode. Attributes 03h give 22h here, and
  // the write bits are removed below. Plain archive is the default and needs no entry, but an old
  // entry for this path has to go.
  uint8_t extra = static_cast<uint8_t>((attributes & (kDosHidden | kDosSystem)) | kDosArchive);
  if (extra == kDosArchive)
    extraAttributes_.erase(file);
  else
    extraAttributes_[file] = extra;
  // The descriptor is already open for writing, and the host checks the mode only at open, so the
  // program can still fill a file it creates as read-only.
  if (attributes & kDosReadOnly) {
    struct stat st;
    if (fstat(fd, &st) == 0) fchmod(fd, st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  }
  return NewHandle({true, fd, Device::kNone, DosOpenMode::kReadWrite}, handle);
}

uint16_t Dos::CreateNew(std::string_view path, uint8_t attributes, uint16_t& handle,
                        std::string_view permissionsOf) {
  struct stat like;
  std::string host;
  bool exists = false;
  // The order matters: HostPath fills `host` before stat uses it, and `like` is read only after
  // stat has filled it. If any test fails, the file is created with ordinary permissions.
  if (!permissionsOf.empty() && HostPath(permissionsOf, host, exists) == kDosOk && exists &&
      stat(host.c_str(), &like) == 0 && S_ISREG(like.st_mode)) {
    // Made private first: the copy is never readable by more people than the file, not even
    // before its mode is set.
    return CreateNewFile(path, attributes, handle, 0600, &like);
  }
  return CreateNewFile(path, attributes, handle, 0666, nullptr);
}

uint16_t Dos::CreatePrivate(std::string_view path, uint8_t attributes, uint16_t& handle) {
  return CreateNewFile(path, attributes, handle, 0600, nullptr);
}

uint16_t Dos::CreateNewFile(std::string_view path, uint8_t attributes, uint16_t& handle,
                            mode_t mode, const struct stat* like) {
  if (attributes & (kDosVolume | kDosDirectory)) return kDosAccessDenied;
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  if (r.hostName || DeviceNamed(r.dosName, emsDriver_) != Device::kNone) return kDosFileExists;
  std::string file = JoinHost(r.hostDir, NameForNew(r));
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  // A file that appears between Resolve and the open gives the same error as one that Resolve
  // found.
  if (fd < 0) return errno == EEXIST ? kDosFileExists : DosErrorFromErrno(errno, kDosPathNotFound);
  if (like != nullptr) fchmod(fd, ShareOwnership(fd, *like));
  uint8_t extra = static_cast<uint8_t>((attributes & (kDosHidden | kDosSystem)) | kDosArchive);
  if (extra != kDosArchive) extraAttributes_[file] = extra;
  return NewHandle({true, fd, Device::kNone, DosOpenMode::kReadWrite}, handle);
}

uint16_t Dos::Open(std::string_view path, DosOpenMode mode, uint16_t& handle) {
  // An enum can hold a number outside its named values, so a mode cast from a raw byte is checked
  // before anything is opened.
  if (mode != DosOpenMode::kRead && mode != DosOpenMode::kWrite && mode != DosOpenMode::kReadWrite)
    return kDosInvalidAccess;
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  if (Device d = DeviceNamed(r.dosName, emsDriver_); d != Device::kNone && !r.hostName)
    return NewHandle({true, -1, d, mode}, handle);
  if (!r.hostName) return kDosFileNotFound;
  std::string file = r.HostFile();
  bool exists = false;
  uint8_t attributes = AttributesOf(file, *r.hostName, exists);
  // The entry can vanish between Resolve's directory lookup and this stat.
  if (!exists) return kDosFileNotFound;
  if (attributes & kDosDirectory) return kDosAccessDenied;
  if (mode != DosOpenMode::kRead && (attributes & kDosReadOnly)) return kDosAccessDenied;
  // A pipe or a host device at the name would hang or never end a read of the whole file.
  struct stat st;
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kDosAccessDenied;
  int flags = mode == DosOpenMode::kRead    ? O_RDONLY
              : mode == DosOpenMode::kWrite ? O_WRONLY
                                            : O_RDWR;
  int fd = open(file.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno);
  return NewHandle({true, fd, Device::kNone, mode}, handle);
}

// Loops until the count is met, because the host may return fewer bytes than asked while callers
// take a short read for the end of the file.
uint16_t Dos::Read(uint16_t handle, void* buffer, uint16_t count, uint16_t& done) {
  done = 0;
  Handle* h = Get(handle);
  if (h == nullptr) return kDosInvalidHandle;
  if (h->mode == DosOpenMode::kWrite) return kDosAccessDenied;
  if (h->fd < 0) return kDosOk;  // devices have nothing to read
  auto* out = static_cast<uint8_t*>(buffer);
  while (done < count) {
    ssize_t n = read(h->fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // Bytes already moved are reported as a success. An error that persists shows up on the next
    // call, when nothing has been read yet.
    if (n < 0) return done > 0 ? kDosOk : kDosReadFault;
    if (n == 0) break;
    done = static_cast<uint16_t>(done + n);
  }
  return kDosOk;
}

uint16_t Dos::Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& done) {
  done = 0;
  Handle* h = Get(handle);
  if (h == nullptr) return kDosInvalidHandle;
  if (h->mode == DosOpenMode::kRead) return kDosAccessDenied;
  const auto* in = static_cast<const uint8_t*>(buffer);
  switch (h->device) {
    case Device::kConsole:
      // Without a console function the bytes are dropped but still counted as written.
      for (uint16_t i = 0; i < count; ++i)
        if (console_) console_(in[i]);
      done = count;
      return kDosOk;
    case Device::kPrinter:
      if (printer_.Write(in, count)) done = count;
      return done == count ? kDosOk : kDosWriteFault;
    case Device::kAux:
    case Device::kNull:
    case Device::kEms:
      done = count;
      return kDosOk;
    case Device::kNone:
      break;
  }
  // Only files get here, since the devices returned above. The size becomes the current position,
  // which can also lengthen the file: after a seek to 100 in a file of 40 bytes, it is 100 bytes
  // long.
  if (count == 0) {
    off_t at = lseek(h->fd, 0, SEEK_CUR);
    if (at < 0 || ftruncate(h->fd, at) != 0) return kDosAccessDenied;
    return kDosOk;
  }
  uint16_t allowed = count;
  if (writeLimit_) {
    // With 10 bytes left, a write of 16 moves 10 and still returns kDosOk, as a full disk would;
    // the next write moves 0.
    allowed = static_cast<uint16_t>(std::min<uint32_t>(count, *writeLimit_));
    *writeLimit_ -= allowed;
  }
  while (done < allowed) {
    ssize_t n = write(h->fd, in + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == ENOSPC) break;  // a full disk is a short write
    if (n < 0) return done > 0 ? kDosOk : kDosWriteFault;
    if (n == 0) break;
    done = static_cast<uint16_t>(done + n);
  }
  return kDosOk;
}

uint16_t Dos::Seek(uint16_t handle, DosSeekFrom from, int32_t offset, uint32_t& position) {
  position = 0;
  Handle* h = Get(handle);
  if (h == nullptr) return kDosInvalidHandle;
  // Devices have no position, so each seek on one succeeds and reports 0.
  if (h->fd < 0) return kDosOk;
  int whence = from == DosSeekFrom::kStart     ? SEEK_SET
               : from == DosSeekFrom::kCurrent ? SEEK_CUR
               : from == DosSeekFrom::kEnd     ? SEEK_END
                                               : -1;
  if (whence < 0) return kDosInvalidFunction;
  off_t at = lseek(h->fd, offset, whence);
  if (at < 0) return kDosSeekError;
  // The result has only 32 bits. The host offset is moved back as well, so that the position
  // reported is the one the next read or write uses: the end of a 5 GiB file gives 4294967295.
  if (at > 0xFFFFFFFF) {
    lseek(h->fd, 0xFFFFFFFF, SEEK_SET);
    at = 0xFFFFFFFF;
  }
  position = static_cast<uint32_t>(at);
  return kDosOk;
}

uint16_t Dos::Close(uint16_t handle) {
  Handle* h = Get(handle);
  if (h == nullptr) return kDosInvalidHandle;
  // The slot is copied and freed first, so the handle is gone even when the host reports an error
  // on close. Trying again could hit a descriptor number that has been reused.
  Handle was = *h;
  *h = Handle{};
  if (was.device == Device::kPrinter) printer_.EndJob();
  bool closed = was.fd < 0 || close(was.fd) == 0;
  if (!was.newFile.empty()) unlink(was.newFile.c_str());
  return closed ? kDosOk : kDosWriteFault;
}

uint16_t Dos::Duplicate(uint16_t handle, uint16_t& copy) {
  Handle* h = Get(handle);
  if (h == nullptr) return kDosInvalidHandle;
  Handle twin = *h;
  // Only the handle the replacement was made with commits or drops it.
  twin.replaces = 0;
  twin.newFile.clear();
  if (h->fd >= 0) {
    // A duplicated descriptor shares the file offset with the first, so a seek through one handle
    // moves both, yet each is closed on its own.
    twin.fd = fcntl(h->fd, F_DUPFD_CLOEXEC, 0);
    if (twin.fd < 0) return DosErrorFromErrno(errno);
  }
  return NewHandle(twin, copy);
}

uint16_t Dos::Commit(uint16_t handle) {
  Handle* h = Get(handle);
  if (h == nullptr) return kDosInvalidHandle;
  if (h->device == Device::kPrinter) return printer_.EndJob() ? kDosOk : kDosWriteFault;
  // EINVAL means that the host object cannot be synced at all, which does not count as a failed
  // write.
  if (h->fd >= 0 && fsync(h->fd) != 0 && errno != EINVAL) return kDosWriteFault;
  return kDosOk;
}

uint16_t Dos::Delete(std::string_view path) {
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  if (!r.hostName) return kDosFileNotFound;
  std::string file = r.HostFile();
  bool exists = false;
  uint8_t attributes = AttributesOf(file, *r.hostName, exists);
  if (!exists) return kDosFileNotFound;
  // The host lets a file be unlinked according to its directory's permissions, not its own, so
  // read-only has to be enforced here.
  if (attributes & (kDosDirectory | kDosReadOnly)) return kDosAccessDenied;
  if (unlink(file.c_str()) != 0) return DosErrorFromErrno(errno);
  // Otherwise a later file at the same host path could inherit the hidden or system bit of the
  // deleted one.
  extraAttributes_.erase(file);
  Forget(r, *r.hostName);
  return kDosOk;
}

uint16_t Dos::Rename(std::string_view from, std::string_view to) {
  Resolved source;
  if (uint16_t err = Resolve(from, source)) return err;
  Resolved target;
  if (uint16_t err = Resolve(to, target)) return err;
  if (source.path.drive != target.path.drive) return kDosNotSameDevice;
  if (!source.hostName) return kDosFileNotFound;
  // The host's rename would silently replace an existing target. A change of case alone is refused
  // too, as both names then lead to the same entry.
  if (target.hostName) return kDosAccessDenied;
  std::string oldFile = source.HostFile();
  std::string newFile = JoinHost(target.hostDir, HostNameLike(target.dosName, *source.hostName));
  if (rename(oldFile.c_str(), newFile.c_str()) != 0) return DosErrorFromErrno(errno);
  if (auto extra = extraAttributes_.find(oldFile); extra != extraAttributes_.end()) {
    // The bits are keyed by host path and must move with the file. They are copied out first
    // because erasing invalidates the iterator.
    uint8_t bits = extra->second;
    extraAttributes_.erase(extra);
    extraAttributes_[newFile] = bits;
  }
  Forget(source, *source.hostName);
  return kDosOk;
}

uint16_t Dos::GetAttributes(std::string_view path, uint8_t& attributes) {
  attributes = 0;
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  if (!r.hostName) return kDosFileNotFound;
  bool exists = false;
  attributes = AttributesOf(r.HostFile(), *r.hostName, exists);
  return exists ? kDosOk : kDosFileNotFound;
}

uint16_t Dos::SetAttributes(std::string_view path, uint8_t attributes) {
  if (attributes & (kDosVolume | kDosDirectory)) return kDosAccessDenied;
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  if (!r.hostName) return kDosFileNotFound;
  std::string file = r.HostFile();
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return kDosFileNotFound;
  // Setting read-only takes write permission from everyone, while clearing it gives it back to the
  // owner alone: 0664 becomes 0444, then 0644.
  mode_t mode = (attributes & kDosReadOnly) ? st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                                            : st.st_mode | S_IWUSR;
  // chmod is skipped when the mode stays the same, so hidden, system and archive can be changed on
  // a file this user does not own.
  if ((mode & 07777) != (st.st_mode & 07777) && chmod(file.c_str(), mode & 07777) != 0)
    return DosErrorFromErrno(errno);
  // Stored even when 0, since a file without an entry counts as archive.
  extraAttributes_[file] = attributes & (kDosHidden | kDosSystem | kDosArchive);
  return kDosOk;
}

// Works on the text and the drive table only, without Resolve, and accepts wildcards in the last
// component.
uint16_t Dos::FullPath(std::string_view path, std::string& full) const {
  DosPath p;
  if (uint16_t err = drives_.Parse(path, p, true)) return err;
  full = p.Text();
  return kDosOk;
}

uint16_t Dos::HostPath(std::string_view path, std::string& host, bool& exists) const {
  DosPath p;
  if (uint16_t err = drives_.Parse(path, p)) return err;
  // Resolve refuses a root because it has no last component, so a root is answered here.
  if (p.parts.empty()) {
    host = drives_.Root(p.drive);
    exists = true;
    return kDosOk;
  }
  Resolved r;
  if (uint16_t err = Resolve(path, r)) return err;
  exists = r.hostName.has_value();
  host = exists ? r.HostFile() : JoinHost(r.hostDir, NameForNew(r));
  return kDosOk;
}

}  // namespace korvan
