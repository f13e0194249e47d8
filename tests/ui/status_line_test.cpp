/*
 * Checks what appears on the bottom row and in the standard message boxes, and that the screen is
 * put back afterwards. Showing a status message saves the row beneath it on the heap, and the call
 * with false restores that row, so the two calls belong in pairs. Messages that wait for a key get
 * it from steps queued on the host before the call.
 */
#include "ui/status_line.h"

#include "platform/key_codes.h"
#include "ui/key_waits.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::HeapFiller;
using testing::UiRig;

TEST(StatusLine, MessageIsCentredAndTheRowComesBack) {
  UiRig r;
  r.machine.video.WriteString(25, 1, std::string(80, '-'), 0x1E);
  r.ui.statusTag = {12, true, true};
  StatusLineMessage(r.ui, "Initializing edit buffers", true);
  // The 25-character message leaves 55 columns, 27 before it and 28 after; the tag's 12M and EMS
  // take three at each end, hence 24 and 25 blanks.
  EXPECT_EQ(
      r.machine.video.RowText(25),
      "12M" + std::string(24, ' ') + "Initializing edit buffers" + std::string(25, ' ') + "EMS");
  EXPECT_EQ(r.AttrAt(25, 40), 117);
  EXPECT_EQ(r.AttrAt(25, 79), 117);
  StatusLineMessage(r.ui, "", false);
  EXPECT_EQ(r.machine.video.RowText(25), std::string(80, '-'));
  EXPECT_EQ(r.AttrAt(25, 1), 0x1E);
  StatusLineMessage(r.ui, "", false);  // nothing saved: nothing changes
  EXPECT_EQ(r.machine.video.RowText(25), std::string(80, '-'));
}

TEST(StatusLine, SecondShowReportsTheOverlapAndGoesOn) {
  UiRig r;
  StatusLineMessage(r.ui, "first", true);
  // Set inside the step and checked after the call, so the test also fails if the box never waited
  // for a key and the step never ran.
  bool boxSeen = false;
  r.host.Then([&] {
    boxSeen =
        r.machine.video.ScreenText().find("StatusLineMessage pointer overlap") != std::string::npos;
    r.host.Keys({kKeyEsc});
  });
  StatusLineMessage(r.ui, "second", true);
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(r.host.Tones().size(), 2u);
  EXPECT_NE(r.machine.video.RowText(25).find("second"), std::string::npos);
  StatusLineMessage(r.ui, "", false);
  // The row under the second message was the first message's row.
  EXPECT_NE(r.machine.video.RowText(25).find("first"), std::string::npos);
}

TEST(StatusLine, KeyLineColoursTheKeyNames) {
  UiRig r;
  r.ui.statusTag = {1, false, false};
  ShowKeyLine(r.ui);
  EXPECT_EQ(r.machine.video.RowText(25),
            "1    F1Help F2Save F3Load F4Open F5Zoom F6Next F7Copy F8Move F9Make F10Menu  DOS");
  // The key names are two columns wide except F10, which takes 69 to 71; the labels between them
  // have the other colour.
  for (int col : {6, 7, 13, 62, 63, 69, 70, 71}) EXPECT_EQ(r.AttrAt(25, col), 117) << col;
  for (int col : {8, 11, 64, 72, 75}) EXPECT_EQ(r.AttrAt(25, col), 61) << col;
  EXPECT_EQ(r.AttrAt(25, 78), 61);  // the tag keeps the attributes there
}

// Another window's tag written over the shown one: the digits and mark it leaves are blanked in
// the row's colour.
TEST(StatusLine, ATagOverALongerOneLeavesNoneOfIt) {
  UiRig r;
  r.machine.video.WriteString(25, 1, std::string(80, ' '), 0x1E);
  r.ui.statusTag = {12, true, false};
  ShowStatusTag(r.ui);
  // The old tag is copied before it is replaced, since the call needs it to know which columns to
  // clear: 12M filled columns 1 to 3, and 3 covers only the first.
  const StatusTag shown = r.ui.statusTag;
  r.ui.statusTag = {3, false, false};
  ShowStatusTagOver(r.ui, shown);
  EXPECT_EQ(r.machine.video.ReadChars(25, 1, 4), "3   ");
  EXPECT_EQ(r.AttrAt(25, 2), 0x1E);
  EXPECT_EQ(r.AttrAt(25, 3), 0x1E);
}

TEST(StatusLine, FullHeapShowsNothing) {
  UiRig r;
  // With no heap block to save the row in, the message is skipped rather than drawn over text that
  // could not be put back. The later hide must then change nothing.
  HeapFiller full(r.machine.heap);
  StatusLineMessage(r.ui, "text", true);
  EXPECT_EQ(r.machine.video.RowText(25), std::string(80, ' '));
  StatusLineMessage(r.ui, "", false);
}

TEST(StandardMessages, StatusLowMemoryBlinksWaitsAndPutsBack) {
  // Unlike an ordinary status message, this one must appear even when the heap is full, so the
  // same checks run in both states.
  for (bool heapFull : {false, true}) {
    SCOPED_TRACE(heapFull);
    UiRig r;
    std::unique_ptr<HeapFiller> full;
    if (heapFull) full = std::make_unique<HeapFiller>(r.machine.heap);
    r.host.Then([&] {
      EXPECT_NE(
          r.machine.video.RowText(25).find("Insufficient memory - press <Esc> to continue..."),
          std::string::npos);
      EXPECT_EQ(r.AttrAt(25, 40), 117 | 0x80);
      // Enter must be passed over and Esc must end the wait; the script is done only when both
      // keys have been taken.
      r.host.Keys({kKeyEnter, kKeyEsc});
    });
    ReportStatusLowMemory(r.ui);
    EXPECT_TRUE(r.host.ScriptDone());
    // The blink bit, 0x80, was added to the status colour for this message alone and must not stay
    // in the colour table.
    EXPECT_EQ(r.ui.Color(kStatusLineColor), 117);
    EXPECT_EQ(r.machine.video.RowText(25), std::string(80, ' '));
    EXPECT_EQ(r.host.Tones(), (std::vector<std::pair<uint32_t, uint32_t>>{{200, 200}, {150, 300}}));
  }
}

TEST(StandardMessages, BoxesCarryTheirLines) {
  struct Case {
    void (*show)(Ui&);
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {ReportLowMemory,
       {"Not enough available memory to complete your request.",
        "Use the Options/Memory Usage/Working Memory menu option to",
        "increase the amount of working memory reserved for program use,",
        "or try unloading memory resident programs such as Sidekick."}},
      {ReportCannotComplete, {"Error - unable to complete your request"}},
      {ReportFileTooLarge, {"File too large for the edit buffer"}},
      {[](Ui& ui) { ReportAccessError(ui, "C:\\WORK\\PROG.PAS"); },
       {"Error accessing the file", "C:\\WORK\\PROG.PAS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    UiRig r;
    r.host.Then([&] {
      std::string screen = r.machine.video.ScreenText();
      for (const std::string& line : c.lines) EXPECT_NE(screen.find(line), std::string::npos);
      EXPECT_NE(screen.find("╔"), std::string::npos);  // kind 2: double frame
      r.host.Keys({kKeyEsc});
    });
    c.show(r.ui);
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

TEST(StandardMessages, VerifyExitAsksYesOrNo) {
  UiRig r;
  // Esc is not an answer: had it ended the first call, the N would be left for the second, which
  // has to return true on Y.
  r.host.Keys({kKeyEsc, 0x314E});
  EXPECT_FALSE(VerifyExit(r.ui));
  r.host.Keys({0x1559});
  EXPECT_TRUE(VerifyExit(r.ui));
}

TEST(StandardMessages, AbortNoBuffersBeepsShowsAndEnds) {
  UiRig r;
  r.host.Keys({kKeyEsc});
  try {
    AbortNoBuffers(r.ui);
    // Reached only if the call returns; it has to leave by throwing ProgramEnd.
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_EQ(r.host.Tones().size(), 2u);
}

TEST(StandardMessages, SwappingNotice) {
  UiRig r;
  ShowSwapping(r.ui);
  EXPECT_EQ(r.Chars(2, 1, 11), "Swapping...");
  EXPECT_EQ(r.machine.video.GetCursorShape(), kBlockCursor);
  EXPECT_EQ(r.machine.video.CursorRow(), 2);
  EXPECT_EQ(r.machine.video.CursorCol(), 1);
}

}  // namespace
}  // namespace korvan
