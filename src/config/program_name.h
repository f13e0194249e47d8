// The program's six-character name and the file names built on it.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

inline constexpr std::string_view kProgramName = "KORVAN";

// In the current directory.
inline std::string ConfigFileName() {
  return std::string(kProgramName) + ".CFG";
}
inline std::string DefaultMacroFileName() {
  return std::string(kProgramName) + ".MAC";
}
// The program's memory while a child runs, when it is swapped to disk.
inline std::string SwapFileName() {
  return std::string(kProgramName) + ".SWP";
}

}  // namespace korvan
