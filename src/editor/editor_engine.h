// The editor engine's program-wide part: the machine it edits on, the key tables all buffers
// share, the idle procedure and the heap reserve. Everything per buffer lives in the buffer.
#pragma once

#include <cstdint>

#include "editor/control_block.h"
#include "editor/key_tables.h"

namespace korvan {

class Machine;
struct EditRun;

class EditorEngine {
 public:
  explicit EditorEngine(Machine& pc) : machine(pc), keyTables(DefaultKeyTables()) {}
  EditorEngine(const EditorEngine&) = delete;
  EditorEngine& operator=(const EditorEngine&) = delete;

  Machine& machine;
  KeyTables keyTables;
  // The procedure of the most recent EngineInit that passed one; every ControlBlock created
  // with a procedure calls it through idleForward.
  IdleProcedure idleProcedure;
  IdleProcedure idleForward;
  // EngineInit refuses a buffer unless the largest free heap block stays larger than this.
  uint32_t heapReserve = 450;
  // A file that does not exist yet is written the host's way, LF line ends and no end mark,
  // unless the user asked for DOS files: CR LF and a final 1Ah.
  bool dosNewFiles = false;
  // The host's character set is UTF-8 (and DOS files were not asked for): a new file, and one
  // of ASCII only, is kept in UTF-8; otherwise in code page 437 bytes.
  bool utf8Host = false;
  // The edit run in progress, if any.
  EditRun* activeRun = nullptr;
};

}  // namespace korvan
