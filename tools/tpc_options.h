// The switches of the command-line compiler, from its switch file and its command line, and the
// Free Pascal command line (Turbo Pascal mode) that does the same work.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::tools {

struct TpcOptions {
  std::string source;                    // the file to compile, as given
  std::vector<std::string> fpcSwitches;  // in the order they came, each switch's last word wins
  std::vector<std::string> unitDirs, includeDirs, objectDirs;  // DOS paths, as given
  std::string exeDir;
  std::optional<unsigned long> findAddress;  // /F: segment * 65536 + offset
  std::vector<std::string> ignored;          // switches taken without an equivalent
  std::string error;                         // a switch that could not be read
};

// One switch ("/$R+", "-B", "/DDEBUG;LIST") or a file name, applied to `options`.
void ApplyTpcArgument(TpcOptions& options, std::string_view argument);
// The lines of a switch file; blank lines are skipped.
void ApplySwitchFile(TpcOptions& options, std::string_view text);

// "3B0A:0CF6" as a 32-bit address; nothing when it is not two groups of hexadecimal digits.
std::optional<unsigned long> ParseFindAddress(std::string_view text);

// The fpc arguments before the host paths of the directories and the source; `lineInfo` adds
// line information (needed to place a run-time error address).
std::vector<std::string> FpcSwitches(const TpcOptions& options, bool lineInfo);

}  // namespace korvan::tools
