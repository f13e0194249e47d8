// The boxes and the status line on a 50-row screen and with monochrome defaults.
#include "platform/key_codes.h"
#include "ui/message_box.h"
#include "ui/screen_rows.h"
#include "ui/status_line.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::UiRig;

void FiftyRows(UiRig& r) {
  r.UseRows(50);
  ASSERT_EQ(r.machine.video.Rows(), 50);
}

TEST(FiftyRows, StatusLineIsTheBottomRow) {
  UiRig r;
  FiftyRows(r);
  ShowKeyLine(r.ui);
  EXPECT_NE(r.machine.video.RowText(50).find("F1Help"), std::string::npos);
  EXPECT_EQ(r.machine.video.RowText(25), std::string(80, ' '));
  StatusLineMessage(r.ui, "Swapping", true);
  EXPECT_NE(r.machine.video.RowText(50).find("Swapping"), std::string::npos);
  StatusLineMessage(r.ui, "", false);
  EXPECT_NE(r.machine.video.RowText(50).find("F1Help"), std::string::npos);
}

TEST(FiftyRows, BoxesCentreOnTheTallScreenAndPutAllRowsBack) {
  UiRig r;
  FiftyRows(r);
  r.machine.video.WriteString(49, 1, "last text row", 0x07);
  ClearMessageText(r.ui);
  r.ui.messageText[1] = "Verify exit";
  r.host.Then([&] {
    // Three body rows: top row (50 - 3) div 2 - 1 = 22, the text two rows further down.
    EXPECT_EQ(r.machine.video.At(22, 22).ch, 201);  // the press line makes it 36 wide
    EXPECT_NE(r.machine.video.RowText(24).find("Verify exit"), std::string::npos);
    r.host.Type("y");
  });
  EXPECT_TRUE(MessageBox(r.ui, 3));
  EXPECT_EQ(r.Chars(49, 1, 13), "last text row");
  EXPECT_EQ(r.machine.video.At(22, 22).ch, ' ');

  ClearMessageText(r.ui);
  r.ui.messageText[1] = "A. One";
  r.ui.messageText[2] = "B. Two";
  r.host.Then([&] {
    EXPECT_NE(r.machine.video.RowText(50).find("Arrow keys to move"), std::string::npos);
    r.host.Keys({kKeyDown, kKeyEnter});
  });
  EXPECT_EQ(ChoiceBox(r.ui, 1, true, true), 2);
}

TEST(Monochrome, BoxesAndStatusLineUseTheMonochromeColumn) {
  UiRig r(VideoAdapter::kMonochrome);
  ClearMessageText(r.ui);
  r.ui.messageText[0] = "Title";
  r.ui.messageText[1] = "Path not found";
  r.host.Then([&] {
    // Frame at column 24 from row 10; title, body and border all in 112.
    EXPECT_EQ(r.AttrAt(10, 24), 112);
    EXPECT_EQ(r.AttrAt(10, 38), 112);
    EXPECT_EQ(r.AttrAt(12, 30), 112);
    r.host.Keys({kKeyEsc});
  });
  MessageBox(r.ui, 2);
  StatusLineMessage(r.ui, "x", true);
  EXPECT_EQ(r.AttrAt(25, 40), 112);
  StatusLineMessage(r.ui, "", false);
  ShowKeyLine(r.ui);
  EXPECT_EQ(r.AttrAt(25, 6), 112);  // key names in the status colour
  EXPECT_EQ(r.AttrAt(25, 8), 15);   // the rest highlighted
}

}  // namespace
}  // namespace korvan
