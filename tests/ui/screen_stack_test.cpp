/*
 * Checks how screens are saved and brought back, and how the key waits consume input. PushScreen
 * and PopScreen work as a stack of at most four slots that holds text, cursor and cursor shape,
 * with the copies taken from the machine's heap. The user screen is a separate copy, taken by
 * UiInit and shown by ShowUserScreen until a key comes.
 */
#include "platform/key_codes.h"
#include "ui/key_waits.h"
#include "ui/ui.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::HeapFiller;
using testing::UiRig;

TEST(ScreenStack, NestsFourDeepAndIgnoresTheFifth) {
  UiRig r;
  VideoMemory& v = r.machine.video;
  for (int level = 1; level <= 5; ++level) {
    v.WriteString(1, 1, std::to_string(level), 0x07);
    v.SetCursor(level, level);
    v.SetCursorShape(CursorShape{static_cast<uint8_t>(level), 7});
    PushScreen(r.ui);
  }
  // Overwrites the "5" on the screen, so the "4" read next can only come from the pop.
  v.WriteString(1, 1, "x", 0x07);
  // The fifth push was ignored: its pop restores the fourth slot.
  PopScreen(r.ui);
  EXPECT_EQ(r.Chars(1, 1, 1), "4");
  EXPECT_EQ(v.CursorRow(), 4);
  EXPECT_EQ(v.GetCursorShape(), (CursorShape{4, 7}));
  for (int level = 3; level >= 1; --level) {
    PopScreen(r.ui);
    EXPECT_EQ(r.Chars(1, 1, 1), std::to_string(level));
  }
  v.WriteString(1, 1, "y", 0x07);
  PopScreen(r.ui);  // nothing left: nothing happens
  EXPECT_EQ(r.Chars(1, 1, 1), "y");
}

TEST(ScreenStack, PushWithoutHeapIsSkipped) {
  UiRig r;
  // Counted before the first push, so the last check holds only if the pop frees its slot's copy
  // and the filler returns its blocks.
  uint32_t before = r.machine.heap.TotalFree();
  PushScreen(r.ui);  // a real slot below the full heap
  {
    HeapFiller full(r.machine.heap);
    r.machine.video.WriteString(1, 1, "a", 0x07);
    PushScreen(r.ui);  // no copy: skipped
    r.machine.video.WriteString(1, 1, "b", 0x07);
    PopScreen(r.ui);  // restores the first slot
    EXPECT_EQ(r.Chars(1, 1, 1), " ");
  }
  EXPECT_EQ(r.machine.heap.TotalFree(), before);
}

TEST(UserScreen, CapturedAtStartAndShownUntilAKey) {
  // Built by hand because UiRig calls UiInit in its constructor, which would leave no moment to
  // put text on the screen beforehand.
  HeadlessHost host;
  Machine machine(host, MachineConfig{});
  machine.video.WriteString(3, 1, "C:\\>dir", 0x07);
  Settings settings;
  Ui ui(machine, settings);
  UiInit(ui);
  EXPECT_EQ(machine.video.ReadChars(3, 1, 7), "       ");
  machine.video.WriteString(1, 1, "program screen", 0x1E);
  bool seen = false;
  host.Then([&] {
    seen = true;
    EXPECT_EQ(machine.video.ReadChars(3, 1, 7), "C:\\>dir");
    EXPECT_EQ(machine.video.At(3, 1).attr, 7);
    EXPECT_EQ(machine.video.ReadChars(1, 1, 14), std::string(14, ' '));
    host.Keys({0x1E61});
  });
  ShowUserScreen(ui);
  EXPECT_TRUE(seen);
  EXPECT_EQ(machine.video.ReadChars(1, 1, 14), "program screen");
}

TEST(KeyWaits, YesNoEscAndFlush) {
  UiRig r;
  r.host.Keys({kKeyEsc, kKeyEnter, 0x1579});
  EXPECT_TRUE(WaitForYesNo(r.ui));
  // The wait reads three keys, up to and including Esc, and leaves the fourth for FlushKeyboard to
  // drop.
  r.host.Keys({0x1E61, kKeyEnter, kKeyEsc, 0x1E61});
  WaitForEsc(r.ui);
  EXPECT_EQ(r.machine.keyboard.Waiting(), 1u);
  FlushKeyboard(r.ui);
  EXPECT_EQ(r.machine.keyboard.Waiting(), 0u);
}

}  // namespace
}  // namespace korvan
