// Steps that give back what the program took over (keyboard hook, EMS pages, swap file), run in
// reverse order of registration once at every end of the program, normal or fatal.
#pragma once

#include <functional>
#include <vector>

namespace korvan {

class ExitSteps {
 public:
  void Register(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Runs every step registered so far, last first; a step runs at most once.
  void RunAll();

 private:
  std::vector<std::function<void()>> steps_;
};

// Ends the program with an exit code, as DOS's terminate service does: the program entry
// catches it, runs the exit steps and returns the code. Not for use across the host boundary.
struct ProgramEnd {
  int exitCode;
};
[[noreturn]] void EndProgram(int exitCode);

}  // namespace korvan
