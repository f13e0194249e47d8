// The keyboard-macro engine's program-wide state: the table, the filter, and what the program
// keeps beside them (the recording started from the menu, whether the macro file was read, the
// playback put aside while macros are suspended, the name being edited).
#pragma once

#include <optional>
#include <string>

#include "macros/macro_filter.h"
#include "macros/macro_table.h"
#include "platform/machine.h"

namespace korvan {

struct Ui;

struct MacroState {
  explicit MacroState(Machine& machine) : table(machine.heap), filter(machine, table) {}

  MacroTable table;
  MacroFilter filter;
  bool recordingActive = false;  // RecordingActive: set by Record, cleared by EndRecording
  bool macrosLoaded = false;     // MacrosLoaded: the current macro file was read
  std::optional<PlaybackPosition> savedPlayback;
  bool suspendedInstalled = false;  // the filter was in the keyboard path when suspended
  std::string nameBuffer;           // the macro name the name box edits
};

// At start: the filter installed with an empty table and macro keys off, and its removal
// registered as an exit step; false when it cannot be installed.
bool InitMacros(MacroState& macros, Machine& machine);

// Every macro deleted and the recording emptied.
void ClearMacros(MacroState& macros);

// RecordingActive and the "M" of the status tag.
void SetRecordingActive(Ui& ui, MacroState& macros, bool on);

// Before an external program, and when macro processing is switched off: the playback put
// aside, playback, recording and macro keys off, the table emptied, the filter removed.
void SuspendMacros(MacroState& macros);
// After an external program (only while MacrosLoaded) and when macro processing is switched
// on: the filter back, the current macro file read again with its question, and then macro
// keys, the put-aside playback and a menu recording resumed; "Unable to reinitialize macros."
// when that fails. A recording's keystrokes are the caller's to put back.
void ResumeMacros(Ui& ui, MacroState& macros);
// After an external program: ResumeMacros while MacrosLoaded. When the file was never read
// (the user declined the question) the filter still comes back, with the table empty, so that
// macros go on working; with macro processing off nothing comes back.
void ResumeMacrosAfterExternal(Ui& ui, MacroState& macros);

}  // namespace korvan
