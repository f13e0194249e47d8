// The part of the host that every host shares: ending the program on a stop from outside.
#include "platform/host.h"

#include "platform/exit_steps.h"

namespace korvan {

void Host::Stop(int signal) {
  if (stopped_) return;
  stopped_ = true;
  if (stopHandler_) {
    stopHandler_(signal);
    return;
  }
  EndProgram(128 + signal);
}

std::vector<std::string> Host::Crash(int signal) {
  if (!crashHandler_) return {};
  return crashHandler_(signal);
}

}  // namespace korvan
