// Exit steps and the end of the program.
#include "platform/exit_steps.h"

namespace korvan {

void ExitSteps::RunAll() {
  while (!steps_.empty()) {
    auto step = std::move(steps_.back());
    steps_.pop_back();
    step();
  }
}

void EndProgram(int exitCode) {
  throw ProgramEnd{exitCode};
}

}  // namespace korvan
