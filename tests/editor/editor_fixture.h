// A headless machine with one edit buffer: texts are written with the cursor marked by "^", the
// engine is driven through EngineEdit with queued keys and keystrokes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/control_block.h"
#include "editor/editor_engine.h"
#include "editor/editor_state.h"
#include "editor/engine_interface.h"
#include "editor/undo_history.h"
#include "platform/dos_test_fixture.h"
#include "platform/headless_host.h"
#include "platform/machine.h"

namespace korvan {

// A small HostKeyList: 0 Ctrl-K Ctrl-Q, 1 F1, 2 F2, 3 Alt-X, 4 F7.
inline constexpr uint8_t kTestHostKeys[] = {2,    0x0B, 0x11, 2,    0x00, 0x3B, 2,    0x00,
                                            0x3C, 2,    0x00, 0x2D, 2,    0x00, 0x41, 0};

// Queued key bytes of the done command.
inline constexpr std::string_view kDone = "\x0b\x04";

class EditorTest : public ::testing::Test {
 public:
  explicit EditorTest(uint8_t bottom = 24, uint8_t right = 79) {
    EngineInitArgs args;
    args.windowBottom = bottom;
    args.windowRight = right;
    args.hostKeys = kTestHostKeys;
    args.textColors = {kNormal, kHigh, kBlock, kError};
    args.undoHistory = &history;
    EXPECT_EQ(EngineInit(engine, cb, args), 0);
  }
  ~EditorTest() override { EngineDone(engine, cb, false); }

  static constexpr uint8_t kNormal = 0x1E, kHigh = 0x1F, kBlock = 0x30, kError = 0x4F;

  // Puts the text in the buffer as EngineLoad and EngineReset would; "^" marks CursorOffset.
  void SetText(std::string_view marked) {
    std::string text(marked);
    size_t cursor = text.find('^');
    if (cursor != std::string::npos) text.erase(cursor, 1);
    std::copy(text.begin(), text.end(), cb.TextRef);
    cb.TextLength = static_cast<uint16_t>(text.size());
    cb.TextRef[text.size()] = 0;
    EngineReset(cb);
    cb.CursorOffset = static_cast<uint16_t>(cursor == std::string::npos ? 0 : cursor);
  }

  // Runs an edit run on the queued keys followed by the done command.
  uint16_t Edit(std::string_view keys) {
    return EngineEdit(engine, cb, std::string(keys) + std::string(kDone));
  }

  // The text between edit runs, with "^" at CursorOffset.
  std::string Text() const {
    std::string text(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
    text.insert(std::min<size_t>(cb.CursorOffset, text.size()), "^");
    return text;
  }

  EditorState& State() { return StateOf(cb); }
  std::string Row(int row) const { return machine.video.RowText(row); }
  uint8_t AttrAt(int row, int col) const { return machine.video.At(row, col).attr; }

  TempDrive drive;  // drive C:
  HeadlessHost host;
  Machine machine{host, TestConfig(drive)};
  EditorEngine engine{machine};
  UndoHistory history;
  ControlBlock cb;
};

}  // namespace korvan
