// DOS's execute service (4B00h) on the host: a DOS program name and command tail become a host
// program run in a pseudo-terminal of 80 by the screen's rows, with the terminal in the state
// a normal program expects; when it ends, the screen it left is the video memory.
//
// Names: a file that exists runs as it is (NAME.BAT under sh); COMMAND.COM that does not exist
// is the user's shell ("/c command" or "/ccommand" runs sh -c command, no tail an interactive
// shell); NAME.EXE or NAME.COM that does not exist runs the executable NAME beside it, or NAME on
// the PATH when no directory is given; TPC.EXE runs the compiler stand-in korvan-tpc and TD.EXE and
// TD386.EXE the debugger stand-in korvan-td, found beside the program or in its tools directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

class Machine;

// The longest program path and command tail DOS takes; longer ones are cut.
inline constexpr size_t kExecPathMax = 63;
inline constexpr size_t kExecTailMax = 126;
// The memory a child needs above the program's used heap when it runs without a swap.
inline constexpr uint32_t kPlainExecMinimumBytes = 64 * 1024;

// Runs the program; 0 when it ran (its exit code in `exitCode` when given), otherwise the DOS
// error: 2 not found, 3 path not found, 5 access denied, 11 not a program the host can run. A
// stop asked while the child runs (the host's StopAsked) ends the child; the caller acts on the
// stop (Host::ActOnStop) once the program's memory is its own again.
uint16_t ExecProgram(Machine& machine, std::string_view program, std::string_view tail,
                     int* exitCode = nullptr);
// Execution without a swap: the child gets the memory above the heap's highest used block;
// error 8 when that is less than kPlainExecMinimumBytes. A stop asked while the child ran
// ends the program when the child has gone.
uint16_t PlainExec(Machine& machine, std::string_view program, std::string_view tail,
                   int* exitCode = nullptr);

// The host command line a DOS program name and tail map to, without running it: fills `argv`
// or returns the DOS error.
uint16_t MapProgram(Machine& machine, std::string_view program, std::string_view tail,
                    std::vector<std::string>& argv);

// A command tail split into arguments the way a DOS program's start-up code splits it: at
// blanks, with double quotes around an argument that holds blanks.
std::vector<std::string> SplitTail(std::string_view tail);

}  // namespace korvan
