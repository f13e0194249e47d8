// Whole sessions of the program, from start-up in an empty directory to the quit: what the user
// sees on the way and what is on the disk afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "menus/session_fixture.h"

namespace korvan {
namespace {

using namespace testing;

TEST(CommandLoop, FirstStartShowsTheNoticesAndGivesAnEmptyNonameWindow) {
  TempDrive drive;
  // The chained calls queue what the session will do and Run() plays it, so the checks on the disk
  // have to come after Run(). Expect takes a row, a column and the text due there, and the keys
  // that follow are pressed once it has appeared.
  Session s(drive);
  s.Expect(11, 16, "The configuration file KORVAN.CFG was not found.", {kKeyEsc})
      .Expect(12, 32, "KORVAN version 1.0", {kKeyEnter})
      .Shows("(macros in memory may be corrupted)")
      .NoMacroFile()
      .Expect(3, 3, "File to edit: *.PAS", {kKeyEsc})
      .Expect(1, 1, "   File  Window  Edit  Search", {kKeyEsc})
      .Expect(1, 7, "Line 1    Col 1   Insert Indent     C:NONAME.1")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_FALSE(drive.Exists("noname.1")) << "nothing was typed";
  EXPECT_EQ(drive.Read("korvan.cfg").size(), 4161u);
  // The length 4 has to be given, because the third byte is a NUL: built from the bare literal,
  // the string would end after 87h 10h.
  EXPECT_EQ(drive.Read("korvan.mac"), std::string("\x87\x10\x00\x04", 4))
      << "no macros: an empty macro file, for the next start";
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

using namespace testing;

// A key stroke holds the scan code in the high byte and the character in the low one: 0x0231 is
// scan code 02h with '1' (31h). The down arrow has no character, so its low byte is 0.
constexpr KeyStroke kDown = 0x5000, kKey1 = 0x0231, kCtrlR = 0x1312;

TEST(CommandLoop, LoadsEditsAndSavesAFile) {
  TempDrive drive;
  drive.Write("prog.pas", "begin\r\nend.\r\n");
  Session s(drive);
  // The x goes in at the cursor's starting place, before "begin". F2 then writes the changed text
  // to PROG.PAS, while PROG.BAK receives the text as it was before the save.
  s.FirstStart("prog.pas").Keys({kKeyEsc}).Expect(1, 43, "C:PROG.PAS").Type("x").Keys({kF2}).Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("prog.pas"), "xbegin\r\nend.\r\n");
  EXPECT_EQ(drive.Read("prog.bak"), "begin\r\nend.\r\n");
}

TEST(CommandLoop, WindowsOpenPickZoomHideAndClose) {
  TempDrive drive;
  drive.Write("one.pas", "first\r\n");
  drive.Write("two.pas", "second\r\n");
  Session s(drive);
  // The row of a window's top line tells the layout: after F5 TWO.PAS starts at row 1 and ONE.PAS
  // at row 13, so both are on the screen. A command chosen through Alt-W leaves the menus up,
  // hence the two Escs before the editor is looked at again. Hiding ONE.PAS brings up TWO.PAS and
  // the pick list brings it back; once ONE.PAS is closed, closing the last window is refused.
  s.FirstStart("one.pas")
      .Keys({kKeyEsc})
      .Keys({kF4})
      .Type("two.pas\r")
      .Expect(1, 43, "C:TWO.PAS")
      .Expect(25, 1, "2")
      .Keys({kF6})
      .Expect(1, 43, "C:ONE.PAS")
      .Keys({kF5})
      .Expect(13, 43, "C:ONE.PAS")
      .Expect(1, 43, "C:TWO.PAS")
      .Keys({kAltW, KeyForChar('z')})
      .Keys({kKeyEsc, kKeyEsc})
      .Expect(1, 43, "C:ONE.PAS", {kAltW, KeyForChar('h')})
      .Keys({kKeyEsc, kKeyEsc})
      .Expect(1, 43, "C:TWO.PAS")
      .Keys({kAltW, KeyForChar('p')})
      .Expect(11, 30, "A. C:\\ONE.PAS (hidden)", {KeyForChar('a')})
      .Keys({kKeyEsc, kKeyEsc})
      .Expect(1, 43, "C:ONE.PAS")
      .Keys({kAltW, KeyForChar('c')})
      .Keys({kKeyEsc, kKeyEsc})
      .Expect(1, 43, "C:TWO.PAS")
      .Keys({kAltW, KeyForChar('c')})
      .Expect(12, 26, "One window must always be open", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(CommandLoop, FindAndReplaceThroughTheDialogs) {
  TempDrive drive;
  drive.Write("prog.pas", "foo bar foo\r\n");
  Session s(drive);
  // With the options gn both foo are replaced and the script has no question to answer. Ctrl-Q
  // Ctrl-R then returns to the start of the text, so that the search for bar runs forward from
  // there. It leaves the cursor behind the match, which is why the ! ends up in "bar!".
  s.FirstStart("prog.pas")
      .Keys({kKeyEsc})
      .Keys({kCtrlQ, kCtrlA})
      .Type("foo\r")
      .Type("baz\r")
      .Type("gn\r")
      .Expect(2, 1, "baz bar baz")
      .Keys({kCtrlQ, kCtrlR, kCtrlQ, kCtrlF})
      .Type("bar\r")
      .Type("\r")
      .Type("!")
      .Keys({kF2})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("prog.pas"), "baz bar! baz\r\n");
}

// Clearing the offered text in a dialog gives the engine an empty text, never the one of the
// search before: an empty search text finds at the cursor, an empty replacement deletes.
TEST(CommandLoop, AnEmptyTextFromADialogReplacesTheLastOne) {
  struct Case {
    const char* name;
    std::string text;
    // Queues the case's own keys between the common start and the save; nothing is run until Run()
    // is called in the loop below.
    std::function<void(Session&)> keys;
    std::string saved;
  };
  const std::vector<Case> cases = {
      {"empty search text", "ab ab\r\n",
       [](Session& s) {
         // The second Enter answers the options prompt with nothing. The search leaves the cursor
         // behind the first b, at column 3.
         s.Keys({kCtrlQ, kCtrlF}).Type("b\r\r");
         // Ctrl-Y clears the b offered from the last search. The empty text matches where the
         // cursor stands, giving "ab! ab"; a search for the old b would have gone on to the second
         // one and given "ab ab!".
         s.Keys({kCtrlQ, kCtrlF, kCtrlY}).Type("\r\r!");
       },
       "ab! ab\r\n"},
      {"empty replacement", "foo bar foo\r\n",
       [](Session& s) {
         s.Keys({kCtrlQ, kCtrlA}).Type("foo\rbaz\rgn\r");
         // Both offered texts are cleared, foo to make way for bar and baz to leave the
         // replacement empty. "baz bar baz" loses its bar and keeps the blanks on both sides, so
         // two blanks remain; the old replacement would have given "baz baz baz".
         s.Keys({kCtrlQ, kCtrlA, kCtrlY}).Type("bar\r").Keys({kCtrlY}).Type("\rgn\r");
       },
       "baz  baz\r\n"},
      {"empty search text in a replace", "ab\r\n",
       [](Session& s) {
         s.Keys({kCtrlQ, kCtrlA}).Type("b\rX\rgn\r");
         // After the first replace the text is "aX" with the cursor behind the X. The empty search
         // text matches there and Y is put in, giving "aXY"; the old search text b no longer
         // occurs in the text.
         s.Keys({kCtrlQ, kCtrlA, kCtrlY}).Type("\rY\rn\r");
       },
       "aXY\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own drive and session, so the texts remembered by one case cannot be
    // offered in the next.
    TempDrive drive;
    drive.Write("prog.pas", c.text);
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc});
    c.keys(s);
    s.Keys({kF2}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
    EXPECT_EQ(drive.Read("prog.pas"), c.saved);
  }
}

TEST(CommandLoop, ARestartRestoresTheFilesCursorsAndPlaceMarkers) {
  TempDrive drive;
  drive.Write("prog.pas", "one\r\ntwo\r\nthree\r\n");
  {
    // The block ends the first session before the second one starts on the same drive; what passes
    // between them is what the first left on the disk.
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc}).Keys({kDown, kDown, kCtrlK, kKey1}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
  Session s(drive);
  s.Keys({kKeyEnter})
      .Expect(12, 29, "Restore previous setup?", {KeyForChar('y')})
      .Expect(3, 3, "File to edit: C:\\PROG.PAS", {kKeyEnter})
      .Keys({kKeyEsc})
      .Expect(1, 7, "Line 3")
      .Keys({kCtrlQ, kCtrlR})
      .Expect(1, 7, "Line 1")
      .Keys({kCtrlQ, kKey1})
      .Expect(1, 7, "Line 3")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(CommandLoop, QuitSavesAModifiedFileByItsSaveOption) {
  struct Case {
    char option;  // the letter of the Options / Edit file save item
    // Empty when the option is expected to raise no question at the quit.
    std::vector<KeyStroke> answer;
    bool saved;
  } cases[] = {
      {'a', {}, true},
      {'p', {KeyForChar('y')}, true},
      {'p', {KeyForChar('n')}, false},
      {'o', {}, false},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    drive.Write("prog.pas", "text\r\n");
    Session s(drive);
    // The y typed after Alt-X comes before the save question and does not answer it; that question
    // is expected further down and gets its answer from the case.
    s.FirstStart("prog.pas")
        .Keys({kAltO, KeyForChar('e'), KeyForChar(c.option), KeyForChar('a')})
        .Keys({kKeyEsc, kKeyEsc})
        .Type("x")
        .Keys({kAltX})
        .Type("y");
    // Option p asks and follows the answer. Option a saves unasked, and option o drops the change
    // unasked, leaving "text".
    if (!c.answer.empty()) {
      s.Expect(12, 27, "C:\\PROG.PAS modified.  Save?");
      for (KeyStroke k : c.answer) s.Keys({k});
    }
    EXPECT_EQ(s.Run(), kExitNormal) << c.option;
    EXPECT_EQ(drive.Read("prog.pas"), c.saved ? "xtext\r\n" : "text\r\n") << c.option;
  }
}

TEST(CommandLoop, AStopFromOutsideWritesTheModifiedBuffersBesideTheirFiles) {
  for (int signal : {SIGTERM, SIGHUP}) {
    TempDrive drive;
    drive.Write("prog.pas", "begin\r\nend.\r\n");
    drive.Write("other.pas", "other\r\n");
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc}).Type("x").Keys({kF4}).Type("other.pas\r");
    // The request is made inside a step, so it arrives while the session is running, with both
    // files open. No Quit() is queued, since the stop itself ends the session.
    s.Step([&s, signal] { s.host().RequestStop(signal); });
    EXPECT_EQ(s.Run(), kExitSignalBase + signal);
    EXPECT_EQ(drive.Read("prog.pas"), "begin\r\nend.\r\n");
    EXPECT_EQ(drive.Read("prog.sav"), "xbegin\r\nend.\r\n") << signal;
    EXPECT_FALSE(drive.Exists("other.sav")) << "an unmodified buffer";
    // The whole list is compared, so a second notice, for instance one about the unmodified
    // OTHER.PAS, would fail the test too.
    EXPECT_EQ(s.endNotices, std::vector<std::string>{"unsaved changes written to C:\\PROG.SAV"});
  }
}

TEST(CommandLoop, AStopInTheMiddleOfAnEditWritesTheLineBeingEdited) {
  TempDrive drive;
  drive.Write("prog.pas", "begin\r\nend.\r\n");
  Session s(drive);
  // Unlike in the test above, no other window is opened after the x, so the stop comes while the
  // cursor is still in the changed line.
  s.FirstStart("prog.pas").Keys({kKeyEsc}).Type("x").Step([&s] { s.host().RequestStop(SIGTERM); });
  EXPECT_EQ(s.Run(), kExitSignalBase + SIGTERM);
  EXPECT_EQ(drive.Read("prog.sav"), "xbegin\r\nend.\r\n");
}

TEST(CommandLoop, BlockKeysWithoutAMarkedBlockSaySo) {
  constexpr KeyStroke kCtrlW = 0x1117, kCtrlP = 0x1910, kF7 = 0x4100, kF8 = 0x4200;
  const std::vector<KeyStroke> cases[] = {{kCtrlK, kCtrlW}, {kCtrlK, kCtrlP}, {kF7}, {kF8}};
  for (const std::vector<KeyStroke>& keys : cases) {
    TempDrive drive;
    Session s(drive);
    s.FirstStart("").Keys({kKeyEsc});
    for (KeyStroke k : keys) s.Keys({k});
    s.Shows("No marked block", {kKeyEsc}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << keys.front();
  }
}

// A DOS name ends at a blank: the block would be written to or read from MY, or nothing would be
// done and nothing said.
TEST(CommandLoop, ABlockFileNameWithABlankIsRefusedAndSaidSo) {
  constexpr KeyStroke kCtrlW = 0x1117;
  for (bool write : {true, false}) {
    TempDrive drive;
    drive.Write("prog.pas", "one\r\ntwo\r\n");
    // The file exists beforehand so that either command would leave a trace if it went through: a
    // write would replace "theirs", and a read would bring it into PROG.PAS.
    drive.Write("my block.pas", "theirs\r\n");
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc});
    // Marks the first line as a block. Without one, the write command would stop at "No marked
    // block" and the file name would not be tested.
    s.Keys({kCtrlK, KeyForChar('b'), kKeyDown, kCtrlK, KeyForChar('k')});
    s.Keys({kCtrlK, write ? kCtrlW : kCtrlR}).Type("my block.pas\r");
    s.Step([&s, write] {
      EXPECT_NE(s.Screen().find("Error accessing the file"), std::string::npos) << write;
      EXPECT_NE(s.Screen().find("MY BLOCK.PAS"), std::string::npos) << s.Screen();
      s.host().Keys({kKeyEsc});
    });
    // Saving brings the buffer to the disk, where text inserted by a read would show up in
    // PROG.PAS.
    s.Keys({kF2}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << write;
    EXPECT_EQ(drive.Read("prog.pas"), "one\r\ntwo\r\n") << write;
    EXPECT_EQ(drive.Read("my block.pas"), "theirs\r\n") << write;
    EXPECT_FALSE(drive.Exists("my.pas")) << write;
  }
}

TEST(CommandLoop, PlaceMarkersThatLeadNowhereSaySo) {
  TempDrive drive;
  drive.Write("prog.pas", "one\r\ntwo\r\n");
  {
    Session s(drive);
    s.FirstStart("prog.pas").Keys({kKeyEsc}).Keys({kDown, kCtrlK, kKey1});
    // 0x0635 is the key 5. The marker just set is number 1, so number 5 is still unassigned.
    s.Keys({kCtrlQ, 0x0635}).Shows("You haven't assigned this placemarker yet", {kKeyEsc}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
  // Without the previous setup the markers stay, but their file is not loaded.
  Session s(drive);
  // The n declines the previous setup, the first Esc leaves the file prompt and the second leaves
  // the menus, so Ctrl-Q 1 reaches an editor without PROG.PAS.
  s.Keys({kKeyEnter}).Type("n").Keys({kKeyEsc}).Keys({kKeyEsc}).Keys({kCtrlQ, kKey1});
  // The message is checked in three pieces, and the Esc goes with the last one so that the box is
  // still up for the first two.
  s.Shows("The file").Shows("C:\\PROG.PAS").Shows("isn't in memory", {kKeyEsc}).Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(CommandLoop, WithConfigAutoSaveOffNoConfigurationIsWritten) {
  TempDrive drive;
  Session s(drive);
  s.FirstStart("")
      .Keys({kAltO, KeyForChar('c')})
      .Shows("Config auto save    Off", {KeyForChar('w')})
      .Keys({kKeyEsc, kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  // With the setting left alone, a quit does write this file, as the first test of this file
  // checks.
  EXPECT_FALSE(drive.Exists("korvan.cfg"));
}

TEST(CommandLoop, MenuKeysFromTheEditorAndBack) {
  constexpr KeyStroke kAltE = 0x1200, kF1 = 0x3B00, kKey3 = 0x0433;
  TempDrive drive;
  drive.Write("prog.pas", "one\r\ntwo\r\nthree\r\n");
  Session s(drive);
  s.FirstStart("prog.pas")
      .Keys({kKeyEsc})
      .Keys({kAltE})
      .Shows("Edit the file", {kF1})
      .Shows("Menu help prompts are displayed", {kKeyEsc})
      .Keys({kAltS, KeyForChar('g'), kKey3, kKeyEnter})
      .Expect(1, 7, "Line 3", {kAltE})
      .Keys({kKeyEnter})
      .Expect(1, 7, "Line 3")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(CommandLoop, SettingItemsShowTheirNewValues) {
  constexpr KeyStroke kAltL = 0x2600;
  struct Case {
    std::vector<KeyStroke> keys;
    // The blanks at the end count: "On " is as long as "Off", so a shorter value has to cover the
    // whole of a longer one.
    std::string shown;
    std::vector<KeyStroke> after;  // what closes a box the item left up
  } cases[] = {
      {{kAltL, KeyForChar('c'), KeyForChar('r')}, "Range checking       Off", {}},
      {{kAltL, KeyForChar('c'), KeyForChar('a'), KeyForChar('w')}, "Align data           Word", {}},
      {{kAltL, KeyForChar('l'), KeyForChar('m'), KeyForChar('p')}, "Map file     Publics ", {}},
      {{kAltO, KeyForChar('b'), KeyForChar('a')}, "Backup file         Off", {}},
      {{kAltO, KeyForChar('u'), KeyForChar('s')}, "Swap to EMS/Disk       On ", {}},
      {{kAltO, KeyForChar('u'), KeyForChar('r')}, "Reserve EMS for swap   On ", {}},
      {{kAltO, KeyForChar('u'), KeyForChar('w'), kCtrlY, KeyForChar('2'), KeyForChar('0'),
        KeyForChar('0'), KeyForChar('0'), KeyForChar('0'), kKeyEnter},
       "This value will take effect",
       {kKeyEsc}},
      {{kAltO, KeyForChar('d'), KeyForChar('y')}, "B. Change for all windows", {KeyForChar('b')}},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    Session s(drive);
    // No Esc follows, so the menu bar is still up and the case's keys go to the menus, not into
    // the text.
    s.FirstStart("");
    for (KeyStroke k : c.keys) s.Keys({k});
    s.Shows(c.shown);
    for (KeyStroke k : c.after) s.Keys({k});
    s.Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << c.shown;
  }
}

TEST(CommandLoop, TheRowsSettingSwitchesTheScreenHeight) {
  TempDrive drive;
  Session s(drive);
  // The host's 50 rows have to be set before the session runs, since the first step already
  // expects them.
  s.host().SetHostRows(50);
  // The row counts are read inside steps because they change during the session; a plain check
  // here would be made before Run() has started anything. The help row found at row 25 at the end
  // shows that the editor was laid out anew for the lower height.
  s.FirstStart("")
      .Step([&s] { EXPECT_EQ(s.machine().video.Rows(), 50); })
      .Keys({kAltO, KeyForChar('t'), KeyForChar('4')})
      .Shows("43/50 rows     Off")
      .Step([&s] { EXPECT_EQ(s.machine().video.Rows(), 25); })
      .Keys({kKeyEsc, kKeyEsc, kKeyEsc})
      .Expect(1, 7, "Line 1")
      .Expect(25, 6, "F1Help")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(CommandLoop, HelpAndReferenceScreensOpenFromTheEditorAndTheMenu) {
  constexpr KeyStroke kF1 = 0x3B00, kAltA = 0x1E00, kAltK = 0x2500;
  struct Case {
    std::vector<KeyStroke> keys;
    std::string shown;
    bool fromMenu;
  } cases[] = {
      {{kF1}, "Editor commands", false},
      {{kAltA}, "Dec│Hex│ Binary", false},
      {{kAltK}, "Extended key codes", false},
      // The DOS screen as the program found it.
      {{kAltO, KeyForChar('v')}, "C:\\WORK>korvan", true},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    Session s(drive);
    // Written before the session runs, so that it stands for the screen the program finds at its
    // start and has to bring back for Alt-O v.
    s.machine().video.WriteString(24, 1, "C:\\WORK>korvan", 0x07);
    s.FirstStart("");
    if (!c.fromMenu) s.Keys({kKeyEsc});
    for (KeyStroke k : c.keys) s.Keys({k});
    s.Shows(c.shown, {kKeyEsc});
    // The Esc above closes the screen shown. A case that came through the menus needs two more,
    // for the pull-down and the bar, before the editor's top line can be checked.
    if (c.fromMenu) s.Keys({kKeyEsc, kKeyEsc});
    s.Expect(1, 7, "Line 1").Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << c.shown;
  }
}

TEST(CommandLoop, TheMenusComeBackWholeAfterAnEditRun) {
  constexpr KeyStroke kF3 = 0x3D00, kAltF = 0x2100;
  TempDrive drive;
  Session s(drive);
  // F3 is pressed in the editor and its prompt is cancelled. Alt-F must then draw the whole bar
  // and the File pull-down again over the editor's screen.
  s.FirstStart("")
      .Keys({kKeyEsc})
      .Keys({kF3})
      .Expect(1, 7, "Line 1", {kKeyEsc})  // an editor key's prompt keeps the editor's top line
      .Keys({kAltF})
      .Expect(1, 1, "   File  Window  Edit  Search  Macros  Compile  Run  Debug  Language")
      .Expect(3, 2, " Load ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

}  // namespace
}  // namespace korvan
