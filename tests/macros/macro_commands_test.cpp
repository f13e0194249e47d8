// Ending a recording: the ending key dropped, the key box with its replace question, the name
// box, and what is stored; the Record command and the recording mark.
#include "macros/macro_commands.h"

#include <gtest/gtest.h>

#include "macro_rig.h"
#include "platform/key_codes.h"
#include "ui/status_line.h"

namespace korvan::testing {
namespace {

constexpr KeyStroke kF12 = 0x8600, kF11 = 0x8500, kAltF10 = 0x7100;

TEST(EndRecording, StoresTheRecordingWithoutTheKeyThatEndedIt) {
  // Each expected table lists the macros in slot order as key in hex, keystrokes and name in
  // parentheses. "8500:x() " is the macro bound before the recording, so it stays unless the
  // answers replace it.
  struct Case {
    const char* what;
    std::string typed;               // read while recording, before Alt-F10
    std::vector<KeyStroke> answers;  // to the key box, the question and the name box
    std::string table;               // as TableText shows it
  } cases[] = {
      {"stored under the key with its name",
       "ab",
       {kF12, 'n', 'm', kKeyEnter},
       "8500:x() 8600:ab(nm) "},
      {"a letter can be the key", "ab", {KeyForChar('q'), kKeyEnter}, "8500:x() 1071:ab() "},
      {"nothing recorded stores nothing", "", {kF12, kKeyEnter}, "8500:x() "},
      {"Esc at the key box drops it", "ab", {kKeyEsc}, "8500:x() "},
      {"Esc at the name box drops it", "ab", {kF12, kKeyEsc}, "8500:x() "},
      {"yes replaces the old macro", "ab", {kF11, 'y', kKeyEnter}, "8500:ab() "},
      {"no asks again", "ab", {kF11, 'n', kF12, kKeyEnter}, "8500:x() 8600:ab() "},
      {"no, then Esc drops it", "ab", {kF11, 'n', kKeyEsc}, "8500:x() "},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    rig.Bind(kF11, "x");
    SetRecordingActive(rig.ui, rig.macros, true);
    rig.macros.filter.StartRecording();
    for (char ch : c.typed) rig.machine.keyboard.Push(KeyForChar(ch));
    rig.machine.keyboard.Push(kAltF10);
    // One read more than the typed text, so that the recording also takes in Alt-F10: "ab" needs
    // three reads, and EndRecording must then drop the third keystroke. With nothing typed,
    // Alt-F10 is the only one and nothing is left to store.
    rig.Read(static_cast<int>(c.typed.size()) + 1);
    rig.host.Then([&] {
      // Answers below 100h are plain characters such as 'n' and are turned into full keystrokes;
      // words such as 8600h for F12 go through unchanged.
      for (KeyStroke k : c.answers)
        rig.host.Keys({k < 0x100 ? KeyForChar(static_cast<char>(k)) : k});
    });
    // Draws the tag while the recording is still active, so that the check after EndRecording sees
    // the mark being removed and not merely never drawn.
    ShowStatusTag(rig.ui);
    EndRecording(rig.ui, rig.macros, 6);
    EXPECT_FALSE(rig.macros.recordingActive) << c.what;
    EXPECT_EQ(rig.Chars(rig.ui.screenRows, 1, 2), "1 ") << c.what << ": the mark is gone";
    // A script used to its end shows that each expected box was really opened and answered,
    // including the key and name boxes of an empty recording.
    EXPECT_TRUE(rig.host.ScriptDone()) << c.what;
    EXPECT_EQ(TableText(rig.macros.table), c.table) << c.what;
  }
}

TEST(EndRecording, WithoutARecordingNothingHappens) {
  MacroRig rig;
  std::string before = rig.machine.video.ScreenText();
  EndRecording(rig.ui, rig.macros, 6);
  // An unchanged screen shows that no box or message was left behind.
  EXPECT_EQ(rig.machine.video.ScreenText(), before);
  EXPECT_EQ(rig.macros.table.MacroCount(), 0);
}

TEST(RecordCommand, StartsOnceAndMarksTheStatusTag) {
  MacroRig rig;
  // The Esc is queued only when this step runs, so it answers the notice of the Record command.
  // Recording has to begin after that, or the Esc would be the first keystroke of the macro.
  rig.host.Then([&] { rig.host.Keys({kKeyEsc}); });
  StartRecordingCommand(rig.ui, rig.macros);
  EXPECT_TRUE(rig.host.ScriptDone()) << "the notice waited for Esc";
  EXPECT_EQ(rig.Recorded(), "") << "the Esc of the notice is not recorded";
  rig.machine.keyboard.Push(KeyForChar('a'));
  rig.Read(1);
  // No key is queued for this second call, so it has to return without a notice, and the "a"
  // already recorded has to survive it.
  StartRecordingCommand(rig.ui, rig.macros);
  EXPECT_EQ(rig.Recorded(), "a") << "a second Record neither asks nor starts again";
  ShowStatusTag(rig.ui);
  EXPECT_EQ(rig.Chars(rig.ui.screenRows, 1, 2), "1M");
}

TEST(ChooseMacro, ListsTheMacrosInTwoColumnsWhereThePurposeSays) {
  struct Case {
    MacroPurpose purpose;
    int top;
    const char* title;
    const char* status;
    bool highlighted;  // the chosen item stands out
  } cases[] = {
      {MacroPurpose::kPlayBack, 4, "Choose macro to play back",
       "Arrow keys to move, <Enter> selects, <Esc> exits", true},
      {MacroPurpose::kList, 10, "Macro list", "Press <Enter> or <Esc> to continue...", false},
      {MacroPurpose::kEdit, 11, "Choose macro to edit",
       "Arrow keys to move, <Enter> selects, <Esc> exits", true},
      {MacroPurpose::kDelete, 12, "Choose macro to delete",
       "Arrow keys to move, <Enter> selects, <Esc> exits", true},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    // The slots fill row by row: F11 and q share the first row, F12 starts the second. With the
    // top at row 4, the macros are on rows 5 and 6 and the lower frame is on row 7.
    rig.Bind(kF11, "x", "first");
    rig.Bind(KeyForChar('q'), "y");
    rig.Bind(kF12, "z", "third");
    rig.host.Then([&] {
      std::string top = rig.machine.video.RowText(c.top);
      EXPECT_NE(top.find(c.title), std::string::npos) << top;
      EXPECT_EQ(rig.Chars(c.top + 1, 3, 20), " <F11>       first  ");
      EXPECT_EQ(rig.Chars(c.top + 1, 42, 14), " q            ");
      EXPECT_EQ(rig.Chars(c.top + 2, 3, 18), " <F12>       third");
      EXPECT_EQ(rig.Chars(c.top + 3, 1, 1), "\xC0") << "two rows for three macros";
      EXPECT_NE(rig.machine.video.RowText(25).find(c.status), std::string::npos);
      // Column 4 belongs to the first macro and column 43 to the second. Their attributes may
      // differ only where the purpose shows a chosen item, which the plain list does not.
      uint8_t chosen = rig.machine.video.At(c.top + 1, 4).attr;
      uint8_t other = rig.machine.video.At(c.top + 1, 43).attr;
      EXPECT_EQ(chosen != other, c.highlighted) << c.title;
      rig.host.Keys({kKeyRight, kKeyEnter});
    });
    // Right moves from the first slot to the second, and the result counts from 1, so q is 2. The
    // plain list gives the same number although it highlights nothing.
    EXPECT_EQ(ChooseMacro(rig.ui, rig.macros, c.purpose), 2) << c.title;
    EXPECT_EQ(rig.machine.video.RowText(25), std::string(80, ' ')) << "the status line put back";
  }
}

}  // namespace
}  // namespace korvan::testing
