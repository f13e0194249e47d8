// The host side of the recovery files: a private directory of the user's (0700) holding files
// only the user can read (0600), each written whole or not at all, and what tells whether the
// process that wrote one still runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// A process as it can be told apart from a later one that got the same pid: after a restart
// (another boot id) or once the pid is reused (another start time).
struct ProcessIdentity {
  int64_t pid = 0;
  uint64_t startTicks = 0;  // since boot; 0 where the host does not say
  std::string bootId;       // empty where the host does not say
};

class RecoveryStore {
 public:
  // `directory` empty: no store, every operation fails quietly.
  explicit RecoveryStore(std::string directory) noexcept;

  bool Enabled() const noexcept { return !directory_.empty(); }
  const std::string& Directory() const noexcept { return directory_; }
  std::string PathOf(std::string_view name) const;

  // Replaces the file `name` with `bytes`: a new file beside it, flushed, renamed over it, and
  // the directory flushed, so a power cut leaves the old file or the new one. The directory is
  // made (0700) when missing. False, with the file as it was, on any failure.
  bool Write(std::string_view name, std::span<const uint8_t> bytes) noexcept;
  // The whole file, up to `limit` bytes (one more is read to tell a longer file); false when it
  // cannot be read.
  bool Read(std::string_view name, std::vector<uint8_t>& bytes, size_t limit) const noexcept;
  void Remove(std::string_view name) noexcept;
  // The names of the plain files in the directory, sorted; new files still being written
  // (their names start with a full stop) are not among them.
  std::vector<std::string> List() const;
  // New files left by a write that never ended (the process was killed in it), once they are
  // older than `seconds`: a write takes milliseconds.
  void RemoveAbandonedWrites(int64_t seconds) noexcept;

  static ProcessIdentity Self() noexcept;
  // False for a process that ended, and for one whose pid another process has now.
  static bool Running(const ProcessIdentity& process) noexcept;
  // Seconds since 1970, and the local date and time of such a moment as "2027-01-03 14:05".
  static int64_t WallClockSeconds() noexcept;
  static std::string LocalTimeText(int64_t seconds);

 private:
  bool MakeDirectory() const noexcept;

  std::string directory_;
};

// $XDG_STATE_HOME/korvan/recover, or ~/.local/state/korvan/recover; empty when neither
// variable gives an absolute path.
std::string RecoveryDirectory(const char* stateHome, const char* home);

}  // namespace korvan
