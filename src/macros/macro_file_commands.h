// The program's steps around macro files: reading the current file with its question, the
// Load and Merge commands, and saving the current file by hand or automatically.
#pragma once

#include <cstdint>

namespace korvan {

struct MacroState;
struct Ui;

enum class SaveMode : uint8_t { kAutomatic = 1, kCommand = 2, kBeforeExternal = 3 };

// Reads MacroFileName, replacing the table, asking "Try again?" on failure; the result is what
// MacrosLoaded becomes.
bool ReadCurrentMacroFile(Ui& ui, MacroState& macros);

// Asks for a file name; the macros in memory are saved automatically, the name becomes the
// current macro file, and the file is loaded into (or merged with) the table.
void LoadMacroFileCommand(Ui& ui, MacroState& macros, bool merge);

// Writes the table to MacroFileName when Macro auto save is on and there are macros; by hand
// (kCommand) the outcome is reported. A file there that was not read (MacrosLoaded off) is kept
// beside it first (KeepMacroFileBytes), which a box reports; once written, the file counts as
// read.
void SaveMacroFile(Ui& ui, MacroState& macros, SaveMode mode);

// The automatic save at quit; with Macro auto save on and no macros, a current macro file that
// does not exist is written empty (its signature alone).
void SaveMacroFileAtQuit(Ui& ui, MacroState& macros);

}  // namespace korvan
