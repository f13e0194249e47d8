// The settings of the emulated PC, read from KORVAN_* environment variables.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvan {

enum class VideoAdapter { kMonochrome, kCga, kEga, kVga };

// Colour or monochrome text mode, the 8x8-font row counts, and CGA snow follow from the adapter.
bool AdapterHasColor(VideoAdapter adapter) noexcept;
// 50 on VGA, 43 on EGA, 25 (no taller mode) on CGA and monochrome.
int AdapterMaxRows(VideoAdapter adapter) noexcept;
bool AdapterHasSnow(VideoAdapter adapter) noexcept;

// Conventional memory free for the heap: room for six edit buffers (65954 bytes each as buffer
// sizing counts them) beside the default working memory of 16384 bytes, and 32 KB for what the
// program allocates before it sizes the buffers.
inline constexpr uint32_t kDefaultHeapBytes = 6 * 65954 + 16384 + 32768;

struct MachineConfig {
  uint32_t heapBytes = kDefaultHeapBytes;
  uint32_t emsKb = 1024;  // 0: no EMS driver
  VideoAdapter adapter = VideoAdapter::kVga;
  // The host directory that is drive C:'s root; empty: the directory the program started in.
  std::string startDirectory;
  // Host roots of further drives by letter (0 = A:), from KORVAN_DRIVE_<letter>; C: and Z:
  // are always there, Z: as the host's root unless a root is given here (a harness that must
  // keep the program inside a scratch directory).
  std::array<std::string, 26> drives;
  // Where printed text goes when the host has no `lp`; relative to the start directory.
  std::string printerFile = "korvan.prn";
  // The spooler printer jobs are piped into: "" finds `lp` on the PATH, "none" means the file.
  std::string printerSpooler;
  // Host paths named on the command line, opened at start-up in place of the previous setup.
  std::vector<std::string> startFiles;
  // The command line's settings for KORVAN.INI: the main program (a host path as given, empty for
  // none), syntax colours turned on, and new files the DOS way for this run.
  std::string mainFile;
  bool syntaxColours = false;
  bool dosFiles = false;
  // The locale's character set is UTF-8 (LC_ALL, LC_CTYPE, LANG).
  bool utf8Locale = false;
  // The private directory of the recovery files, from XDG_STATE_HOME or HOME; empty: none are
  // written or offered.
  std::string recoveryDirectory;
  // Where unsaved work goes when the start drive can take none of it: the user's home
  // directory ($HOME), then a private directory made under the temporary one ($TMPDIR, /tmp).
  // Empty: not there.
  std::string homeDirectory;
  std::string temporaryDirectory;
};

// Reads the KORVAN_* settings through `getenv` (the process environment by default). Returns
// the configuration, or nothing with `error` naming the bad setting and what it takes.
std::optional<MachineConfig> ReadMachineConfig(
    std::string& error, const std::function<const char*(const char*)>& getenv = nullptr);

}  // namespace korvan
