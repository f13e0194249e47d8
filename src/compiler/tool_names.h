// The name rules of the external tools: a forced extension, a name without its extension, and
// the name of a program that can be run.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

// Upper-cased and trimmed; unchanged when `extension` (".EXE", ".COM" or ".CFG") occurs in it,
// otherwise cut before its first full stop and given `extension`.
std::string ForceExtension(std::string_view name, std::string_view extension);
// Cut before the first full stop, then trimmed; the case is kept.
std::string StripExtension(std::string_view name);
// Upper-cased and trimmed; unchanged when it holds ".EXE", ".COM" or ".BAT", otherwise given
// ".EXE".
std::string RunnableName(std::string_view name);
// The prompt of a command-line entry box: `name` + " command line: ".
std::string CommandLinePrompt(std::string_view name);

}  // namespace korvan
