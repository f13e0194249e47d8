// How long the block commands take on a nearly full buffer: a 20 KB block copied, moved back
// and forth, and deleted, each in one edit run through EngineEdit.
#include <cstdio>
#include <string>

#include "editor/editor_engine.h"
#include "editor/editor_state.h"
#include "editor/engine_interface.h"
#include "platform/headless_host.h"
#include "platform/machine.h"

#include "micros_per_round.h"

// Sets up one engine and control block, then times three loops in turn. Each round hands
// EngineEdit its keys as a string ending in the done command, so the edit returns without keys
// from the host. The copy and delete figures include refilling the buffer.
int main() {
  using namespace korvan;
  HeadlessHost host;
  MachineConfig config;
  config.printerSpooler = "none";
  Machine machine(host, config);
  EditorEngine engine(machine);
  ControlBlock cb;
  EngineInitArgs args;
  args.modeFlags = kInsertMode | kBlockShownMode;
  if (EngineInit(engine, cb, args) != 0) return 1;

  // Grows by whole 80-byte lines to 39,920 bytes; a copied block makes that 59,920, which still
  // fits the 16-bit TextLength.
  std::string text;
  while (text.size() + 80 < 40000) text += std::string(78, 'x') + "\r\n";
  auto reset = [&] {
    std::copy(text.begin(), text.end(), cb.TextRef);
    cb.TextLength = static_cast<uint16_t>(text.size());
    EngineReset(cb);
    cb.BlockBeginOffset = 800;
    cb.BlockEndOffset = 800 + 20000;
    cb.CursorOffset = static_cast<uint16_t>(text.size() - 800);
  };
  const std::string done = "\x0b\x04";
  constexpr int kRounds = 2000;
  double copy = MicrosPerRound(kRounds, [&](int) {
    reset();
    EngineEdit(engine, cb, "\x0b\x03" + done);
  });
  // One reset, outside the timing, is enough because a move keeps the text's length: the cursor
  // alternates between 39,120 and 0, and each round starts from the layout the last one left.
  reset();
  double move = MicrosPerRound(kRounds, [&](int i) {
    cb.CursorOffset = static_cast<uint16_t>(i % 2 == 0 ? cb.TextLength - 800 : 0);
    EngineEdit(engine, cb, "\x0b\x16" + done);
  });
  double remove = MicrosPerRound(kRounds, [&](int) {
    reset();
    EngineEdit(engine, cb, "\x0b\x19" + done);
  });
  std::printf(
      "copy a 20000-byte block in a 40000-byte text (the text put back each round): %.2f us a "
      "run\n",
      copy);
  std::printf("move it to the other end and back: %.2f us a run\n", move);
  std::printf("delete it (the text put back each round): %.2f us a run\n", remove);
  EngineDone(engine, cb, false);
  return 0;
}
