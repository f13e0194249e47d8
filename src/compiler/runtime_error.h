// A run-time error the program printed ("Runtime error 200 at $0000000000401A2B"), found on
// the screen it left after Run, with its meaning from the table of the errors Free Pascal
// documents; Enter in the box that says it compiles with /F at its address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

class VideoMemory;
struct ProgramState;

struct RuntimeError {
  int number = 0;
  uint64_t address = 0;
};

// The search asked for in the box, and the Find run-time error setting it borrows.
struct RuntimeSearch {
  bool asked = false;
  std::string source;           // the run program's source, "C:\PROG.PAS"
  std::string segment, offset;  // the address as Find error holds it
  bool saved = false;
  bool wasOn = false;
  std::string oldSegment, oldOffset;
};

// The error of one screen row, or nothing when the row holds none.
std::optional<RuntimeError> ReadRuntimeError(std::string_view row);
// The lowest row of the screen that holds one.
std::optional<RuntimeError> FindRuntimeError(const VideoMemory& video);
// "Division by zero"; "" for a number the table does not have.
std::string_view RuntimeErrorMeaning(int number);

// After a run that ended with `error` on its screen: the box that says it. Enter asks for the
// search (program.runtimeSearch) when the address is one Find error can hold and the compiler
// is the stand-in; Esc leaves.
void OfferRuntimeErrorSearch(ProgramState& program, const RuntimeError& error);
// On re-entry after such a box: a Make of the run program's source with Find run-time error
// at the address, the option and address as they were put back once the error is shown.
// False when none was asked for.
bool StartRuntimeErrorSearch(ProgramState& program);
// The Find run-time error setting put back after the search's compile.
void EndRuntimeErrorSearch(ProgramState& program);

}  // namespace korvan
