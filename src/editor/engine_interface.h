// The operations through which the host creates, fills, runs, saves and destroys edit buffers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/control_block.h"

namespace korvan {

class EditorEngine;

struct EngineInitArgs {
  uint16_t bufferBytes = 65504;
  uint8_t windowLeft = 0, windowTop = 0, windowRight = 79, windowBottom = 24;
  bool snowCheck = false;
  uint16_t modeFlags = kInsertMode | kAutoIndentMode;
  std::string_view defaultExtension = ".PAS";  // at most 7 characters
  const uint8_t* hostKeys = nullptr;           // the HostKeyList
  IdleProcedure idleProcedure;                 // empty: none
  // Memory the host supplies (the EMS page frame): bufferBytes + kBufferSlack bytes on a
  // paragraph boundary.
  uint8_t* suppliedMemory = nullptr;
  // Normal, highlighted, block and error attributes: the window's text colours.
  std::array<uint8_t, 4> textColors = {0x1E, 0x1F, 0x30, 0x4F};
  // The buffer's undo history, kept by the host for as long as the buffer; nil: none.
  UndoHistory* undoHistory = nullptr;
  bool syntaxColors = false;  // a Pascal file shown in syntax colours
};

// 0 created, 1 not enough memory (nothing is allocated then).
uint8_t EngineInit(EditorEngine& engine, ControlBlock& cb, const EngineInitArgs& args);
// Positions 0, the modified flag cleared.
void EngineReset(ControlBlock& cb);
// Queues `keys` (when not empty) and runs an edit run; returns its EditorExitCode.
uint16_t EngineEdit(EditorEngine& engine, ControlBlock& cb, std::string_view keys);
// The buffer's file name.
std::string EngineFileName(const ControlBlock& cb);
// Frees what EngineInit allocated; the buffer memory only when it was not supplied.
void EngineDone(EditorEngine& engine, ControlBlock& cb, bool memorySupplied);

}  // namespace korvan
