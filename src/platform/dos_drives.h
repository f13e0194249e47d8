// The drives of the emulated PC and the way a DOS path reaches the host: each drive is a host
// directory (its root), each drive has a current directory, and DOS paths are resolved on the
// host component by component without regard to case. Nothing resolves above a drive's root.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// A DOS path made absolute: the drive (0 = A:) and its components in upper case, "." and ".."
// already applied. `Text` gives "C:\SRC\PROG.PAS".
struct DosPath {
  int drive = 2;
  std::vector<std::string> parts;

  std::string Text() const;
};

class DosDrives {
 public:
  static constexpr int kDrives = 26;

  // `roots[d]`: the host directory of drive d (0 = A:), empty for no such drive. Pre: the
  // drive C: (index 2) exists.
  explicit DosDrives(std::array<std::string, kDrives> roots);

  bool Exists(int drive) const noexcept;
  const std::string& Root(int drive) const noexcept { return roots_[drive]; }
  int Current() const noexcept { return current_; }
  // False when there is no such drive.
  bool SetCurrent(int drive) noexcept;
  const std::vector<std::string>& CurrentDir(int drive) const noexcept { return dirs_[drive]; }
  void SetCurrentDir(int drive, std::vector<std::string> parts) { dirs_[drive] = std::move(parts); }

  // Makes `path` absolute against the current drive and directories. '\' and '/' both
  // separate; a trailing full stop of a component is dropped ("FOO." is FOO). `wildcardLast`
  // lets the last component hold '*' and '?'. Errors: 3 for a missing drive, an empty path or
  // a character DOS refuses.
  uint16_t Parse(std::string_view path, DosPath& out, bool wildcardLast = false) const;

  // The host directory of the first `count` components of `path`, each found without regard
  // to case; error 3 when one is missing or not a directory.
  uint16_t HostDir(const DosPath& path, size_t count, std::string& hostDir) const;
  // The host name of the entry `dosName` in `hostDir`, found without regard to case (when two
  // host names differ only in case, the first in byte order); nothing when there is none.
  static std::optional<std::string> FindEntry(const std::string& hostDir, std::string_view dosName);

 private:
  std::array<std::string, kDrives> roots_;
  std::array<std::vector<std::string>, kDrives> dirs_;
  int current_ = 2;
};

}  // namespace korvan
