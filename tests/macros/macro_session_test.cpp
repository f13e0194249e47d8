// Macros in whole sessions: recorded with Alt-F10 in one window and played in another (an EMS
// window), saved, and found again after a restart; a macro that drives a menu and a dialog;
// the Macros menu's commands and live labels.
#include <gtest/gtest.h>

#include <string>

#include "macro_file_bytes.h"
#include "menus/session_fixture.h"
#include "windows/window_table.h"

namespace korvan::testing {
namespace {

// Drives whole sessions with scripted keys and checks the screen, the virtual clock and the bytes
// of korvan.mac. Each test queues its steps on a Session, and Run plays them and gives the exit
// code. Macros get in either by recording, through StartRecording, or from a macro file written to
// the drive before the session starts. Where a second session follows on the same drive, the first
// one lives in its own block so that it is gone before the next begins.
constexpr KeyStroke kAltM = 0x3200, kAltF10 = 0x7100, kF11 = 0x8500, kF12 = 0x8600,
                    kCtrlQ_ = 0x1011, kCtrlR = 0x1312;

// Record from the Macros menu; the Esc that closes the notice is not recorded, the two that
// leave the menus for the editor are.
Session& StartRecording(Session& s) {
  // Every macro recorded through this helper therefore begins with two Esc keystrokes, which
  // callers must count. The M on the bottom line shows that recording is on.
  return s.Keys({kAltM, KeyForChar('r')})
      .Expect(12, 1, "", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc})
      .Expect(25, 1, "1M");
}

TEST(MacroSession, RecordedInOneWindowPlayedInAnEmsWindowAndKeptAcrossARestart) {
  TempDrive drive;
  for (const char* name : {"one.pas", "two.pas", "three.pas"}) drive.Write(name, "");
  MachineConfig config = TestConfig(drive);
  // Room for two conventional buffers: the third window's buffer is in EMS.
  config.heapBytes = 2 * kDosBufferCost + 16384 + 4096;
  {
    Session s(config);
    s.FirstStart("one.pas").Keys({kKeyEsc});
    StartRecording(s)
        .Type("hi")
        .Keys({kAltF10})
        .Shows("Press the key that will play back this macro", {kF12})
        .Shows("Edit macro name:")
        .Type("greet\r")
        .Expect(25, 1, "1 ")
        .Keys({kF4})
        .Type("two.pas\r")
        .Keys({kF4})
        .Type("three.pas\r")
        .Expect(25, 1, "3 ")
        .Expect(25, 78, "EMS", {kF12})
        .Expect(2, 1, "hi ")
        .Keys({kAltM, KeyForChar('i')})
        .Shows(" <F12>       greet", {kKeyEsc})
        .Keys({kKeyEsc, kKeyEsc})
        .Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
  const std::vector<KeyStroke> played = {kKeyEsc, kKeyEsc, KeyForChar('h'), KeyForChar('i')};
  // No save command is given in the session, so it is leaving the program that writes the file.
  // The Alt-F10 that ended the recording is not in the macro.
  EXPECT_EQ(drive.Read("korvan.mac"), kMacroSignature + MacroEntry(kF12, played, "greet"));

  Session s(config);
  s.Keys({kKeyEnter})
      .Expect(12, 29, "Restore previous setup?", {KeyForChar('n')})
      .Keys({kKeyEsc})
      .Keys({kKeyEsc, kF12})
      .Expect(2, 1, "hi ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(MacroSession, AMacroDrivesAMenuAndADialog) {
  TempDrive drive;
  drive.Write("prog.pas", "one\r\ntwo\r\nthree\r\n");
  Session s(drive);
  s.FirstStart("prog.pas").Keys({kKeyEsc});
  StartRecording(s)
      .Keys({kAltS, KeyForChar('g')})
      .Type("3\r")
      .Expect(1, 7, "Line 3")
      .Keys({kAltF10, kF11})
      .Type("\r")
      .Keys({kCtrlQ_, kCtrlR})
      .Expect(1, 7, "Line 1", {kF11})
      .Expect(1, 7, "Line 3")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// Alt-R (like F9 and Alt-D) gives its prompt an Enter, which a recording holds behind it. Played
// back, the macro's own Enter answers the prompt, and no second one is left behind to break the
// line the macro goes on to type in.
TEST(MacroSession, AMacroThatRunsAProgramLeavesNoKeyBehind) {
  constexpr KeyStroke kAltR = 0x1300;
  TempDrive drive;
  drive.Write("prog.pas", "one\r\n");
  drive.Write("korvan.mac",
              kMacroSignature +
                  MacroEntry(kF12, {kAltR, kKeyEnter, kKeyEsc, kKeyEsc, KeyForChar('x')}, ""));
  Session s(drive);
  s.Keys({kKeyEsc}).Keys({kKeyEnter}).Step([&] {
    s.host().Keys({kCtrlY});
    s.host().Type("prog.pas\r");
  });
  s.Keys({kKeyEsc, kF12}).Expect(1, 7, "Line 1    Col 2").Expect(2, 1, "xone ").Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(MacroSession, RecordingKeepsThe255FirstKeystrokes) {
  TempDrive drive;
  Session s(drive);
  s.FirstStart("").Keys({kKeyEsc});
  StartRecording(s).Type(std::string(300, 'a')).Keys({kAltF10, kF12}).Type("\r");
  s.Keys({kAltM, KeyForChar('s')}).Shows("Macro file saved", {kKeyEsc}).Keys({kKeyEsc, kKeyEsc});
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  std::vector<KeyStroke> kept = {kKeyEsc, kKeyEsc};
  // The two Esc from StartRecording take the first two places, so 253 of the 300 typed letters are
  // kept and the last 47 are missing.
  kept.resize(255, KeyForChar('a'));
  EXPECT_EQ(drive.Read("korvan.mac"), kMacroSignature + MacroEntry(kF12, kept, ""));
}

TEST(MacroSession, TheDelayItemTakesZeroTo255AndTheFilterWaitsIt) {
  TempDrive drive;
  drive.Write("korvan.mac",
              kMacroSignature + MacroEntry(kF12, {KeyForChar('a'), KeyForChar('b')}, ""));
  Session s(drive);
  uint64_t before = 0;
  s.Keys({kKeyEsc}).Keys({kKeyEnter}).Keys({kKeyEsc});
  // 256 is refused: the prompt comes up again, and after Esc the item still shows 0. With 255 the
  // two keystrokes of F12 take at least 510 ms. The clock is read inside steps because the calls
  // here only queue the script, which runs later in Run.
  s.Keys({kAltM, KeyForChar('y')})
      .Shows("Millisecond delay between keystrokes: 0 to 255")
      .Type("256\r")
      .Shows("Millisecond delay between keystrokes: 0 to 255")
      .Expect(13, 27, "macro delaY  0  ", {kKeyEsc})
      .Expect(13, 27, "macro delaY  0  ")
      .Keys({KeyForChar('y')})
      .Type("255\r")
      .Expect(13, 27, "macro delaY  255")
      .Keys({kKeyEsc, kKeyEsc})
      .Step([&] { before = s.machine().NowMs(); })
      .Keys({kF12})
      .Step([&] { EXPECT_GE(s.machine().NowMs() - before, 2u * 255); })
      .Expect(2, 1, "ab ")
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(MacroSession, DeleteOneOrAllAndSwitchProcessingOff) {
  TempDrive drive;
  std::string file = kMacroSignature;
  for (char c = '1'; c <= '5'; ++c) file += MacroEntry(KeyForChar(c), {KeyForChar('x')}, {c});
  drive.Write("korvan.mac", file);
  Session s(drive);
  s.Keys({kKeyEsc}).Keys({kKeyEnter}).Keys({kKeyEsc});
  // The list runs in two columns, 1 and 2 over 3 and 4, so Down moves from macro 1 to macro 3.
  // Enter deletes that one, and 4 and 5 move up into its place.
  s.Keys({kAltM, KeyForChar('d')})
      .Shows("Choose macro to delete")
      .Keys({kKeyDown, kKeyEnter})
      .Shows("Macro deleted", {kKeyEsc})
      .Keys({KeyForChar('i')})
      .Expect(11, 3, " 1           1")
      .Expect(11, 42, " 2           2")
      .Expect(12, 3, " 4           4")
      .Expect(12, 42, " 5           5", {kKeyEsc})
      .Keys({KeyForChar('t')})
      .Shows("Macro processing disabled", {kKeyEsc})
      .Expect(14, 27, "Turn on/off  Off")
      .Keys({KeyForChar('p')})
      .Shows("No macros defined", {kKeyEsc})
      .Keys({KeyForChar('t')})
      .Shows("Macro processing enabled", {kKeyEsc})
      .Keys({KeyForChar('a')})
      .Shows("Confirm - delete all macros?", {KeyForChar('y')})
      .Shows("Macros deleted", {kKeyEsc})
      .Keys({KeyForChar('i')})
      .Shows("No macros defined", {kKeyEsc})
      .Keys({KeyForChar('s')})
      .Shows("No macros defined", {kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  // Macro 3 is still in the file as well: the single deletion was not written either, nor did the
  // quit write the empty table.
  EXPECT_EQ(drive.Read("korvan.mac"), file) << "deleting all does not touch the file";
}

TEST(MacroSession, WithProcessingOffTheNextStartSaysSoAndReadsNoMacros) {
  TempDrive drive;
  {
    Session s(drive);
    s.FirstStart("").Keys({kAltM, KeyForChar('t')}).Shows("Macro processing disabled", {kKeyEsc});
    s.Keys({kKeyEsc, kKeyEsc}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
  // Written between the sessions, so the second one has a macro on disk that it must not read at
  // start. The list stays empty until processing is turned on, and then shows F12.
  drive.Write("korvan.mac", kMacroSignature + MacroEntry(kF12, {KeyForChar('a')}, ""));
  Session s(drive);
  s.Keys({kKeyEnter})
      .Expect(12, 29, "Restore previous setup?", {KeyForChar('n')})
      .Shows("Macro processing disabled", {kKeyEsc})
      .Keys({kKeyEsc})
      .Keys({kAltM})
      .Expect(14, 27, "Turn on/off  Off", {KeyForChar('p')})
      .Shows("No macros defined", {kKeyEsc})
      .Keys({KeyForChar('t')})
      .Shows("Macro processing enabled", {kKeyEsc})
      .Expect(14, 27, "Turn on/off  On ", {KeyForChar('i')})
      .Shows("<F12>", {kKeyEsc})
      .Keys({kKeyEsc, kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// Alt-F10 on the menus ends a recording and does nothing else: the item under the bar is not
// run, whichever it is (a box, a prompt, a setting flipped, the editor, a new recording).
TEST(MacroSession, AltF10OnTheMenusNeverRunsTheHighlightedItem) {
  constexpr KeyStroke kF10 = 0x4400, kAltF = 0x2100, kAltC = 0x2E00;
  struct Case {
    const char* what;
    std::vector<KeyStroke> keys;  // from the editor to the item
    int escapes;                  // from the item back to the editor
  };
  const Case cases[] = {
      {"the bar, Edit", {kF10}, 1},
      {"the bar, Run", {kF10, kKeyRight, kKeyRight, kKeyRight, kKeyRight}, 1},
      {"File, Load", {kF10, kAltF}, 2},
      {"Window, Pick", {kF10, kAltW}, 2},
      {"Search, Find", {kF10, kAltS}, 2},
      {"Compile, Compile", {kF10, kAltC}, 2},
      {"Options, Config auto save", {kF10, kAltO}, 2},
      {"Macros, Playback", {kF10, kAltM}, 2},
      {"Macros, Record", {kF10, kAltM, kKeyDown}, 2},
  };
  TempDrive drive;
  drive.Write("prog.pas", "one\r\n");
  Session s(drive);
  s.FirstStart("prog.pas").Keys({kKeyEsc});
  std::string before;
  for (const Case& c : cases) {
    s.Step([&s, &c] {
       for (KeyStroke k : c.keys) s.host().Keys({k});
     })
        .Step([&s, &before] {
          before = s.Screen();
          s.host().Keys({kAltF10});
        })
        .Step([&s, &before, &c] {
          EXPECT_EQ(s.Screen(), before) << c.what;
          for (int k = 0; k < c.escapes; ++k) s.host().Keys({kKeyEsc});
        })
        .Expect(25, 1, "1    F1Help", {});
  }
  // During a recording, Alt-F10 on Record ends it, and no new one starts.
  StartRecording(s)
      .Keys({kF10, kAltM, kKeyDown})
      .Keys({kAltF10})
      .Shows("Press the key that will play back this macro", {kF12})
      .Shows("Edit macro name:")
      .Type("\r")
      .Expect(25, 1, "1 ")
      .Step([&s] { EXPECT_EQ(s.Screen().find("to turn macro recording off"), std::string::npos); })
      .Keys({kKeyEsc, kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// The first start without a macro file asks about it; quitting leaves an empty one, so the next
// start does not ask again.
TEST(MacroSession, OnlyTheFirstStartAsksAboutAMissingMacroFile) {
  TempDrive drive;
  {
    Session s(drive);
    s.FirstStart("").Keys({kKeyEsc}).Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
  EXPECT_EQ(drive.Read("korvan.mac"), kMacroSignature);
  Session s(drive);
  s.Keys({kKeyEnter})
      .Expect(12, 29, "Restore previous setup?", {KeyForChar('n')})
      .Expect(3, 3, "File to edit: *.PAS", {kKeyEsc})
      .Keys({kKeyEsc})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

// A character code page 437 lacks, typed into a UTF-8 file of bytes while recording, has no key
// word a macro can keep: played back, it is refused with a word, never dropped unseen.
TEST(MacroSession, APlayedCharacterOutsideCodePage437IsRefusedWithAWord) {
  TempDrive drive;
  drive.Write("euro.pas", "\xe2\x80\x94\n");
  Session s(drive);
  s.FirstStart("euro.pas").Keys({kKeyEsc});
  StartRecording(s)
      .Step([&s] { s.host().Input("a\xe2\x82\xac"); })
      .Expect(2, 1, "a\xe2\x82\xac\xe2\x80\x94")
      .Keys({kAltF10})
      .Shows("Press the key that will play back this macro", {kF12})
      .Shows("Edit macro name:")
      .Type("\r")
      .Keys({kF12})
      .Expect(1, 1, "Character outside code page 437 not taken")
      .Expect(2, 1,
              "a\xe2\x82\xac"
              "a\xe2\x80\x94",
              {kF2})
      .Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(drive.Read("euro.pas"),
            "a\xe2\x82\xac"
            "a\xe2\x80\x94\n");
}

}  // namespace
}  // namespace korvan::testing
