// The program's start and end: the start-up sequence, the main loop, Terminate and the exit codes.
#pragma once

#include <string>
#include <vector>

#include "frame/program_state.h"
#include "platform/machine.h"

namespace korvan {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitMacroFilterFailed = 1;
// The program could not be started: a bad KORVAN_* setting, no terminal.
inline constexpr int kExitCannotStart = 2;
// After a swapped-out child the program could not restore itself.
inline constexpr int kExitSwapMemoryLost = 255;
inline constexpr int kExitSwapFileUnreadable = 254;
inline constexpr int kExitSwapEmsUnmappable = 253;
// An exception escaped the program (an internal failure); the unsaved work was written out.
inline constexpr int kExitInternalFailure = 70;
// Told to stop from outside: 128 + the signal number, as a shell reports a signalled program.
inline constexpr int kExitSignalBase = 128;

// Runs the program on `machine` from start-up to its end and returns the exit code; the exit
// steps have run by then, whichever way it ended. `endNotices` gets what the user should read
// once the terminal is back (the files written when the program was stopped from outside or
// failed). An exception that escapes the program is passed on after the modified buffers have
// been written beside their files.
int RunProgram(Machine& machine, std::vector<std::string>* endNotices = nullptr);

// The subsystems' initialisation, once, in their fixed order.
void StartUp(ProgramState& program);
// Puts back the start-up video state and ends the program with exit code 0.
[[noreturn]] void Terminate(ProgramState& program);
// The program was told to stop (SIGTERM, SIGHUP, SIGINT) or its terminal went away: the one
// place where an end from outside is handled.
[[noreturn]] void StopOnRequest(ProgramState& program, int signal);
// Writes every modified buffer beside its file (EmergencySave), at most once per run, and adds
// the names written to the end notices, and returns how many it wrote (none when written
// already). Used on every end that is not the user's quit.
size_t WriteUnsavedWork(ProgramState& program);

}  // namespace korvan
