// Reading and writing macro files through DOS.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

class Dos;
class MacroTable;
struct MacroState;

// False when the file cannot be opened or has no signature (the table untouched), or when an
// entry is bad (the entries before it stay). With `replace` the table is emptied first.
bool ReadMacroFile(Dos& dos, MacroState& macros, std::string_view path, bool replace);

// The table written to a new file beside `path` that then takes its place, so the old file or
// the new one is whole on disk at every moment; false when any step fails, the old file kept.
bool WriteMacroFile(Dos& dos, const MacroTable& table, std::string_view path);

// A copy of the file `path`, whole, under the first free name of NAME.SAV, NAME.S01 ... NAME.S99
// beside it (created new, so nothing is written over): a macro file that could not be read is
// kept so before it is written over. The name written, or empty when it could not be kept.
std::string KeepMacroFileBytes(Dos& dos, std::string_view path);

}  // namespace korvan
