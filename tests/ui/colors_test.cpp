/*
 * Checks the default colours on a monochrome and a VGA rig, the labels of three colour items, and
 * the row change that follows the large-rows flag. The row test writes settings bytes, calls
 * ApplyRows, then reads the result back from the video, the ui fields and the window bytes. A step
 * that must run while ApplyRows waits for a key is queued on the host beforehand.
 */
#include "ui/colors.h"

#include "platform/key_codes.h"
#include "ui/screen_rows.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::UiRig;

TEST(Colors, DefaultsFollowTheMonitor) {
  struct Case {
    VideoAdapter adapter;
    uint8_t status, message, messageBorder, background, text[4];
  };
  for (Case c : {Case{VideoAdapter::kMonochrome, 112, 112, 112, 7, {7, 15, 112, 112}},
                 Case{VideoAdapter::kVga, 117, 90, 90, 7, {23, 49, 97, 49}}}) {
    UiRig r(c.adapter);
    SCOPED_TRACE(static_cast<int>(c.adapter));
    EXPECT_EQ(r.ui.Color(kStatusLineColor), c.status);
    EXPECT_EQ(r.ui.Color(kNormalMessageColor), c.message);
    EXPECT_EQ(r.ui.Color(kMessageBorderColor), c.messageBorder);
    EXPECT_EQ(r.AttrAt(12, 40), c.background);  // the cleared screen
    for (int item = 1; item <= 4; ++item) {
      int which = item - kNormalTextColor;
      EXPECT_EQ(r.settings.Window(1).TextColor(which), c.text[item - 1]);
      // Windows 1 and 21 and window type 10 start from the same four text colours, so a changed
      // default has to reach all of them.
      EXPECT_EQ(r.settings.Window(21).TextColor(which), c.text[item - 1]);
      EXPECT_EQ(r.settings.WindowTypeRecord(10).TextColor(which), c.text[item - 1]);
    }
  }
}

TEST(Colors, LabelsByItem) {
  EXPECT_STREQ(ColorItemLabel(kNormalTextColor), "Normal text color");
  EXPECT_STREQ(ColorItemLabel(kHighlightedMessage), "Highlighted message");
  EXPECT_STREQ(ColorItemLabel(kHelpTitleColor), "Help title color");
}

TEST(ScreenRows, LargeRowsOnEachAdapter) {
  struct Case {
    VideoAdapter adapter;
    int rows, split;
    bool notice;
  };
  for (Case c : {Case{VideoAdapter::kVga, 50, 24, false}, Case{VideoAdapter::kEga, 43, 21, false},
                 Case{VideoAdapter::kCga, 25, 13, true}}) {
    SCOPED_TRACE(c.rows);
    UiRig r(c.adapter);
    // Added to a window 1 offset it gives the same field of window 2: 101 + 97 = 198 is window 2's
    // top row.
    constexpr int kWindow2 = 101;
    r.settings.SetByte(95, 1);             // window 1 is full screen
    r.settings.SetByte(kWindow2 + 95, 0);  // window 2 a half window
    r.settings.SetFlag(settings_offset::kLargeRows, true);
    bool noticed = false;
    if (c.notice) {
      // Queued before ApplyRows because the notice waits for a key: the step reads the screen
      // while the notice is up, then supplies the Esc.
      r.host.Then([&] {
        noticed = r.machine.video.ScreenText().find(
                      "43/50 line mode isn't available on your video system") != std::string::npos;
        r.host.Keys({kKeyEsc});
      });
    }
    ApplyRows(r.ui);
    EXPECT_EQ(noticed, c.notice);
    // On CGA the request is refused, and the flag is cleared to match the 25 rows in use.
    EXPECT_EQ(r.settings.Flag(settings_offset::kLargeRows), !c.notice);
    EXPECT_EQ(r.machine.video.Rows(), c.rows);
    EXPECT_EQ(r.ui.screenRows, c.rows);
    EXPECT_EQ(r.ui.splitRow, c.split);
    EXPECT_EQ(r.settings.Byte(97), 0);  // window 1, full screen: top, bottom, left, right
    EXPECT_EQ(r.settings.Byte(98), c.rows - 2);
    EXPECT_EQ(r.settings.Byte(100), 79);
    // Window 2 starts at the split: with 50 rows its top is 24 - 1 = 23 and its bottom 50 - 2 =
    // 48.
    EXPECT_EQ(r.settings.Byte(kWindow2 + 97), c.split - 1);
    EXPECT_EQ(r.settings.Byte(kWindow2 + 98), c.rows - 2);
    r.settings.SetFlag(settings_offset::kLargeRows, false);
    ApplyRows(r.ui);
    EXPECT_EQ(r.machine.video.Rows(), 25);
    EXPECT_EQ(r.ui.splitRow, 13);
  }
}

}  // namespace
}  // namespace korvan
