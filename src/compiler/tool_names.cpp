// The tool name rules.
#include "compiler/tool_names.h"

#include "platform/string_helpers.h"

namespace korvan {

// Normalizes tool names by looking for the extension's text anywhere in the upper-cased name, so
// extensions must be passed in upper case. With ".EXE", both "tpc" and "tpc.bat" become "TPC.EXE";
// without a full stop the whole name is kept.
std::string ForceExtension(std::string_view name, std::string_view extension) {
  std::string upper = Trim(UpperCase(name));
  if (upper.find(extension) != std::string::npos) return upper;
  return upper.substr(0, upper.find('.')) + std::string(extension);
}

std::string StripExtension(std::string_view name) {
  return Trim(name.substr(0, name.find('.')));
}

std::string RunnableName(std::string_view name) {
  std::string upper = Trim(UpperCase(name));
  // Other extensions are replaced: "tool.txt" becomes "TOOL.EXE".
  for (std::string_view runnable : {".EXE", ".COM", ".BAT"}) {
    if (upper.find(runnable) != std::string::npos) return upper;
  }
  return ForceExtension(upper, ".EXE");
}

std::string CommandLinePrompt(std::string_view name) {
  return std::string(name) + " command line: ";
}

}  // namespace korvan
