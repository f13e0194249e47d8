// The user's commands on keyboard macros: recording with the key and name boxes, choosing a
// macro from a list, playing back, deleting, the playback delay and the on/off switch.
#pragma once

#include <optional>

#include "macros/macro_table.h"

namespace korvan {

struct MacroState;
struct Ui;

enum class MacroPurpose { kPlayBack, kList, kEdit, kDelete };

// The slot chosen from the list of macros, 0 for none (Esc, no macros, no memory).
int ChooseMacro(Ui& ui, MacroState& macros, MacroPurpose purpose);
// The key for a new macro, read with macro keys off; none for Esc.
std::optional<KeyStroke> AskPlaybackKey(Ui& ui, MacroState& macros);
// Edits the name buffer in a box on rows row to row + 2; true when cancelled.
bool AskMacroName(Ui& ui, MacroState& macros, int row);
// "Macro table full" or the memory message for the results that were not stored.
void ReportAddMacro(Ui& ui, AddMacroResult result);

// Record: the notice, then the recording starts (a second Record does nothing).
void StartRecordingCommand(Ui& ui, MacroState& macros);
// Alt-F10 or record Off: the key that ended the recording dropped, the key and name asked for,
// the macro stored. `nameRow` is where the name box goes. Nothing without a recording.
void EndRecording(Ui& ui, MacroState& macros, int nameRow);

// Playback: true when a macro's key was put into the type-ahead, for the editor to read.
bool PlaybackCommand(Ui& ui, MacroState& macros);
void ListMacrosCommand(Ui& ui, MacroState& macros);
void DeleteMacroCommand(Ui& ui, MacroState& macros);
void DeleteAllMacrosCommand(Ui& ui, MacroState& macros);
// The delay entry; MacroDelay and the filter take the value.
void MacroDelayCommand(Ui& ui, MacroState& macros);
// Flips MacroProcessing and suspends or resumes the macros with the notice.
void MacroProcessingSwitch(Ui& ui, MacroState& macros);
// The switch's off path without changing the setting: at start-up when the setting is off.
void MacrosOff(Ui& ui, MacroState& macros);

}  // namespace korvan
