// The macro engine's part of an external run, to be joined to the macro engine.
#include "frame/external_macros.h"

namespace korvan {

void ExternalMacros::SaveRecordBuffer(ProgramState&) {}

void ExternalMacros::RestoreRecordBuffer(ProgramState&) {}

void ExternalMacros::SuspendMacros(ProgramState&) {}

bool ExternalMacros::MacrosLoaded(const ProgramState&) const {
  return false;
}

bool ExternalMacros::ResumeMacros(ProgramState&) {
  return true;
}

void ExternalMacros::SaveMacroFileBeforeRun(ProgramState&) {}

}  // namespace korvan
