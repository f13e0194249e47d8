// The status indicators as the windows show them: written by the engine's idle calls and by a
// redraw, on the top lines of the current and the background window.
#include "windows/window_indicators.h"

#include <gtest/gtest.h>

#include "windows/files_rig.h"

namespace korvan {
namespace {

using testing::FilesRig;

TEST(WindowIndicatorsOnScreen, EditRunShowsLocksAndOptionsOnTheTopLine) {
  FilesRig r;
  r.Open("a", true);
  r.t.Window(1).SetSaveOption(kSavePrompt);
  r.machine.keyboard.SetFlags(kCapsLockFlag);
  // While the engine waits for a key.
  r.host.Then([&] {
    EXPECT_EQ(r.machine.video.ReadChars(1, 59, 22), "        CAP BAK Prompt");
    // The top line's own colour, as the engine drew it left of the indicators.
    EXPECT_EQ(r.machine.video.At(1, 70).attr, r.machine.video.At(1, 58).attr);
    r.host.Keys({0x250B, 0x2004});  // Ctrl-K Ctrl-D
  });
  EngineEdit(r.engine, r.Cb(1), "");
  EXPECT_TRUE(r.host.ScriptDone());
}

TEST(WindowIndicatorsOnScreen, HalfWindowShowsTheBackgroundWindowsOptionsOnRowOne) {
  FilesRig r;
  r.Open("a", true);
  r.Open("b", true);
  r.t.Window(1).SetMakeBackup(false);
  r.t.Window(1).SetSaveOption(kSaveOff);
  r.t.Window(2).SetSaveOption(kSaveAuto);
  Unzoom(r.t);
  r.machine.keyboard.SetFlags(kNumLockFlag);
  Redraw(r.t, true);
  ASSERT_EQ(r.t.backgroundWindow, 1);
  int top = r.ui.splitRow;
  EXPECT_EQ(r.machine.video.ReadChars(1, 59, 22), "    Num               ");
  EXPECT_EQ(r.machine.video.ReadChars(top, 59, 22), "    Num     BAK Auto  ");

  // An idle call refreshes the locks on both lines and leaves the background's options.
  r.machine.keyboard.SetFlags(kScrollLockFlag);
  r.t.Window(1).SetSaveOption(kSavePrompt);
  r.t.statusCallback(0, 0, false);
  EXPECT_EQ(r.machine.video.ReadChars(1, 59, 22), "Scr                   ");
  EXPECT_EQ(r.machine.video.ReadChars(top, 59, 11), "Scr        ");
}

}  // namespace
}  // namespace korvan
