/*
 * Tests message boxes, the box drawing beneath them and the choice box. Callers put the title in
 * messageText[0] and the body from index 1, all held in the shared ui, and the kind then decides
 * frame, colours and which keys end the wait. Steps queued on the host look at the box while it is
 * up. Afterwards the tests check the answer, the screen and the frame style left behind for the
 * next box.
 */
#include "ui/message_box.h"

#include "platform/key_codes.h"
#include "ui/status_line.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::ReferenceScreen;
using testing::TrimmedScreen;
using testing::UiRig;

// The low byte is the character, 0x79 for y and 0x4E for N, so small and capital answers are both
// covered.
constexpr KeyStroke kKeyY = 0x1579, kKeyN = 0x314E;

TEST(MessageBox, Kind2ShowsTheLineSeparatorAndPressLineInADoubleFrame) {
  UiRig r;
  ClearMessageText(r.ui);
  r.ui.messageText[0] = "Note";
  r.ui.messageText[1] = "File too large for the edit buffer";
  std::string before = r.machine.video.ScreenText();
  r.host.Then([&] {
    EXPECT_EQ(TrimmedScreen(r.machine.video), ReferenceScreen("kind2_box.txt"));
    EXPECT_EQ(r.AttrAt(10, 21), 90);  // border
    EXPECT_EQ(r.AttrAt(10, 39), 84);  // title
    EXPECT_EQ(r.AttrAt(12, 30), 90);  // body
    EXPECT_TRUE(r.machine.video.GetCursorShape().Hidden());
    r.host.Keys({kKeyEnter, 0x1E61, kKeyEsc});  // only Esc ends the wait
  });
  EXPECT_TRUE(MessageBox(r.ui, 2));
  EXPECT_TRUE(r.host.ScriptDone());
  EXPECT_EQ(r.machine.video.ScreenText(), before);
  // The double frame of kind 2 is set for this box alone and must not carry over to the next one.
  EXPECT_EQ(r.ui.frameStyle, FrameStyle::kSingle);
}

TEST(MessageBox, Kind3WithoutBodyShowsOnlyThePressLine) {
  UiRig r;
  ClearMessageText(r.ui);
  r.host.Then([&] {
    EXPECT_EQ(TrimmedScreen(r.machine.video), ReferenceScreen("kind3_empty_box.txt"));
    // Esc and Enter do not answer this kind: it waits for a yes or no, which becomes the return
    // value.
    r.host.Keys({kKeyEsc, kKeyEnter, 0x1579});  // lower-case y answers yes
  });
  EXPECT_TRUE(MessageBox(r.ui, 3));
  ClearMessageText(r.ui);
  r.ui.messageText[1] = "Verify exit";
  r.host.Keys({kKeyN});
  EXPECT_FALSE(MessageBox(r.ui, 3));
}

TEST(MessageBox, KindsPickFrameColoursAndWait) {
  struct Case {
    int kind;
    uint8_t corner;  // top-left frame character
    uint8_t border;  // its attribute in colour defaults
    bool waits;
  };
  for (Case c : {Case{0, 218, 90, false}, Case{1, 218, 90, true}, Case{2, 201, 90, true},
                 Case{4, 218, 33, true}}) {
    SCOPED_TRACE(c.kind);
    UiRig r;
    ClearMessageText(r.ui);
    r.ui.messageText[1] = "Macro file loaded";
    // Shows that the step ran; a box that returned without waiting would otherwise skip the checks
    // inside it unnoticed.
    bool seen = false;
    if (c.waits) {
      r.host.Then([&] {
        seen = true;
        // Text, separator and press line make three rows, so the top is (25 - 3) div 2 - 1 = 10.
        // Kind 0 has one row and starts at (25 - 1) div 2 - 1 = 11; without the press line it is
        // also narrower and begins at column 29.
        const Cell& corner = r.machine.video.At(10, 24);
        EXPECT_EQ(corner.ch, c.corner);
        EXPECT_EQ(corner.attr, c.border);
        r.host.Keys({kKeyEsc});
      });
    }
    EXPECT_TRUE(MessageBox(r.ui, c.kind));
    if (c.waits) {
      EXPECT_TRUE(seen);
      EXPECT_EQ(r.machine.video.At(10, 24).ch, ' ');  // screen put back
    } else {
      // Kind 0 has no separator and press line: one body row in a box left on the screen.
      EXPECT_EQ(r.machine.video.At(11, 29).ch, c.corner);
      EXPECT_EQ(r.Chars(13, 32, 17), "Macro file loaded");
      EXPECT_EQ(r.machine.video.At(15, 29).ch, 192);
    }
  }
}

TEST(MessageBox, LongLineMakesTheWidestBox) {
  UiRig r;
  ClearMessageText(r.ui);
  r.ui.messageText[1] = std::string(79, 'x');
  TextBoxPlace p = DrawTextBox(r.ui, BoxColors::kMessage, true);
  // Width and left describe the inside of the frame: the 79 characters are cut to 78, in columns 2
  // to 79, and the frame takes columns 1 and 80.
  EXPECT_EQ(p.width, 78);
  EXPECT_EQ(p.left, 2);
  EXPECT_EQ(r.machine.video.At(p.top, 1).ch, 218);
  EXPECT_EQ(r.machine.video.At(p.top, 80).ch, 191);
  EXPECT_EQ(r.Chars(p.top + 2, 2, 78), std::string(78, 'x'));
}

TEST(MessageBox, StyleInForceIsSingleAfterEveryBox) {
  UiRig r;
  // A style set by the caller does not outlive the box either, so it has to be set again before
  // each double frame.
  SetDoubleFrame(r.ui);
  ClearMessageText(r.ui);
  r.ui.messageText[1] = "Macro file loaded";
  r.host.Keys({kKeyEsc});
  MessageBox(r.ui, 1);
  EXPECT_EQ(r.ui.frameStyle, FrameStyle::kSingle);
}

TEST(MessageBox, OnFiftyRowsTheBoxIsCentredLower) {
  UiRig r;
  r.machine.video.SetRows(50);
  // The video and the ui each hold a row count. Both are set here because the rows are changed
  // directly and not through ApplyRows.
  r.ui.screenRows = 50;
  ClearMessageText(r.ui);
  r.ui.messageText[1] = "Error - unable to complete your request";
  TextBoxPlace p = DrawTextBox(r.ui, BoxColors::kMessage, true);
  EXPECT_EQ(p.top, 23);  // (50 - 1) div 2 - 1
}

// Three choices under a title. The letter at the start of a line is also the key that picks it.
class ChoiceBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageText(r.ui);
    r.ui.messageText[0] = "Pick";
    r.ui.messageText[1] = "A. First";
    r.ui.messageText[2] = "B. Second";
    r.ui.messageText[3] = "C. Third";
  }
  UiRig r;
};

TEST_F(ChoiceBoxTest, LooksAndHighlightsAsAList) {
  r.host.Then([&] {
    EXPECT_EQ(TrimmedScreen(r.machine.video), ReferenceScreen("choice_box.txt"));
    // Menu colours: the current row selected, the other letters highlighted.
    EXPECT_EQ(r.AttrAt(12, 35), 99);
    EXPECT_EQ(r.AttrAt(12, 45), 99);
    EXPECT_EQ(r.AttrAt(11, 36), 61);
    // The highlight covers the letter alone; the full stop after it is back in the normal colour.
    EXPECT_EQ(r.AttrAt(11, 37), 54);
    EXPECT_EQ(r.AttrAt(13, 36), 61);
    EXPECT_EQ(r.AttrAt(25, 5), 117);  // the status message
    r.host.Keys({kKeyEnter});
  });
  // The last argument selects the colours: true gives the menu colours, false the help colours of
  // the mark column test.
  EXPECT_EQ(ChoiceBox(r.ui, 2, true, true), 2);
  EXPECT_EQ(r.machine.video.RowText(25), std::string(80, ' '));
}

TEST_F(ChoiceBoxTest, KeysMoveWrapAndPick) {
  struct Case {
    std::vector<KeyStroke> keys;
    int initial;
    int result;
  };
  // The ends wrap, so Up from 1 gives 3. A choice letter picks without Enter, a letter with no
  // line is ignored, and Esc returns 0. Starting values 0 and 9 lie outside the three lines and
  // must still lead to a valid pick. In the last case PgDn goes to 3 and Left back to 2.
  const std::vector<Case> cases = {
      {{kKeyUp, kKeyEnter}, 1, 3},
      {{kKeyDown, kKeyEnter}, 3, 1},
      {{0x2E63}, 1, 3},
      {{0x2064, kKeyEsc}, 1, 0},
      {{kKeyEnd, kKeyEnter}, 0, 3},
      {{0x1205, kKeyEnter}, 9, 3},
      {{0x1312, kKeyEnter}, 3, 1},
      {{kKeyRight, 0x2D18, kKeyEnter}, 1, 3},
      {{kKeyPgDn, kKeyLeft, kKeyEnter}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // Puts the title and choices back before each call, since the rig and its ui are shared by all
    // the cases.
    SetUp();
    for (KeyStroke k : c.keys) r.host.Keys({k});
    EXPECT_EQ(ChoiceBox(r.ui, c.initial, false, true), c.result);
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

TEST_F(ChoiceBoxTest, MarkColumnPutsTheLetterOneFurther) {
  // The literal is split because a hex escape takes every hex digit that follows: joined, the A
  // would be read as part of the escape. The first cell is the mark, so the other lines start with
  // a blank to keep their letters in line at column 37.
  r.ui.messageText[1] =
      "\xFB"
      "A. First";
  r.ui.messageText[2] = " B. Second";
  r.ui.messageText[3] = " C. Third";
  r.host.Then([&] {
    EXPECT_EQ(r.AttrAt(12, 37), 45);  // help colours: letter highlighted
    EXPECT_EQ(r.AttrAt(11, 37), 18);  // current row selected, letter included
    EXPECT_EQ(r.AttrAt(12, 36), 33);
    r.host.Keys({kKeyEsc});
  });
  EXPECT_EQ(ChoiceBox(r.ui, 1, false, false), 0);
}

}  // namespace
}  // namespace korvan
