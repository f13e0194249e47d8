// The lock and option indicators at column 59 of the windows' top lines.
#include "ui/window_indicators.h"

#include <gtest/gtest.h>

#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::UiRig;

TEST(WindowIndicators, LockAndOptionTexts) {
  struct Case {
    uint8_t flags;
    WindowOptions options;
    const char* expected;  // the 22 characters from column 59
  };
  const Case cases[] = {
      {kCapsLockFlag, {true, 1}, "        CAP BAK Prompt"},
      {0, {false, 0}, "                Auto  "},
      {kScrollLockFlag | kNumLockFlag, {true, 2}, "Scr Num     BAK       "},
      {kScrollLockFlag | kNumLockFlag | kCapsLockFlag | kInsertFlag,
       {false, 1},
       "Scr Num CAP     Prompt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LockText(c.flags) + OptionText(c.options), c.expected) << "flags " << int{c.flags};
  }
  // A save option the table does not know adds nothing after the backup part.
  EXPECT_EQ(OptionText({true, 7}), " BAK");
}

TEST(WindowIndicators, CurrentWindowLineKeepsItsAttributes) {
  UiRig rig;
  VideoMemory& video = rig.machine.video;
  video.WriteString(13, 1, std::string(80, '-'), 0x70);
  video.SetAttr(13, 75, 6, 0x4E);
  rig.machine.keyboard.SetFlags(kNumLockFlag);
  ShowWindowIndicators(rig.ui, {.currentTopLine = 13, .current = {false, 0}});
  EXPECT_EQ(rig.Chars(13, 1, 58), std::string(58, '-'));
  EXPECT_EQ(rig.Chars(13, 59, 22), "    Num         Auto  ");
  EXPECT_EQ(rig.AttrAt(13, 59), 0x70);
  EXPECT_EQ(rig.AttrAt(13, 75), 0x4E);
  EXPECT_EQ(rig.AttrAt(13, 80), 0x4E);
  // No background window: row 1 is left alone.
  EXPECT_EQ(rig.Chars(1, 59, 22), std::string(22, ' '));
}

TEST(WindowIndicators, BackgroundWindowShowsLocksAndItsOwnOptions) {
  UiRig rig;
  VideoMemory& video = rig.machine.video;
  video.WriteString(1, 1, std::string(80, '='), 0x17);
  video.WriteString(13, 1, std::string(80, '='), 0x17);
  rig.machine.keyboard.SetFlags(kCapsLockFlag);
  IndicatorView view{
      .currentTopLine = 13, .current = {false, 1}, .background = WindowOptions{true, 0}};
  RefreshAllIndicators(rig.ui, view);
  EXPECT_EQ(rig.Chars(1, 59, 22), "        CAP BAK Auto  ");
  EXPECT_EQ(rig.Chars(13, 59, 22), "        CAP     Prompt");
  EXPECT_EQ(rig.AttrAt(1, 70), 0x17);

  // The status callback alone refreshes the locks on row 1 but not the background's options.
  view.background = WindowOptions{false, 2};
  rig.machine.keyboard.SetFlags(kScrollLockFlag);
  ShowWindowIndicators(rig.ui, view);
  EXPECT_EQ(rig.Chars(1, 59, 22), "Scr         BAK Auto  ");
  EXPECT_EQ(rig.Chars(13, 59, 22), "Scr             Prompt");
}

TEST(WindowIndicators, SaveOptionOffBlanksColumns74To80) {
  UiRig rig;
  rig.machine.video.WriteString(1, 1, std::string(80, '#'), 0x17);
  ShowWindowIndicators(rig.ui, {.currentTopLine = 1, .current = {true, 1}});
  EXPECT_EQ(rig.Chars(1, 74, 7), " Prompt");
  ShowWindowIndicators(rig.ui, {.currentTopLine = 1, .current = {true, 2}});
  EXPECT_EQ(rig.Chars(1, 74, 7), "       ");
}

}  // namespace
}  // namespace korvan
