// What an external run asks of the macro engine: the recording kept across the run, the filter
// suspended while the child has the keyboard and resumed after, and the automatic save of the
// macro file before a compiler that is not TPC. The calls are made where they belong and do
// nothing yet; the macro engine fills them in.
#pragma once

namespace korvan {

struct ProgramState;

class ExternalMacros {
 public:
  // The RecordBuffer (count and keystrokes) copied before the run and put back after it.
  void SaveRecordBuffer(ProgramState& program);
  void RestoreRecordBuffer(ProgramState& program);
  void SuspendMacros(ProgramState& program);
  // True when the current macro file was read (MacrosLoaded).
  bool MacrosLoaded(const ProgramState& program) const;
  // False when the macros could not be read back; the caller reports it.
  bool ResumeMacros(ProgramState& program);
  // SaveMacroFile in the mode used before external programs.
  void SaveMacroFileBeforeRun(ProgramState& program);
};

}  // namespace korvan
