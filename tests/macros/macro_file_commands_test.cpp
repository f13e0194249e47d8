// Load, Merge and Save of macro files with their questions, and the reading at start-up.
#include "macros/macro_file_commands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "macro_file_bytes.h"
#include "macro_rig.h"

namespace korvan::testing {
namespace {

namespace so = settings_offset;

// Key words hold the scan code in the high byte and the character in the low byte, so function
// keys end in 00, while 1E61h is a and 3062h is b. TableText prints the key word in hex and the
// keystrokes as characters.
constexpr KeyStroke kF1 = 0x3B00, kF2 = 0x3C00;

// Reads back as "3B00:a(from file) 3E00:b() ". F1 clashes with a key the load test binds
// beforehand and 3E00h does not, so a merge has both a macro to replace and one to add.
const std::string kOther =
    kMacroSignature + MacroEntry(kF1, {0x1E61}, "from file") + MacroEntry(0x3E00, {0x3062}, "");

// The cases begin with F2 in slot 1, F1 in slot 2 and no korvan.mac on the drive. If that file
// exists afterwards, the command has saved the old macros before it touched the table.
TEST(LoadMacroFile, LoadsOrMergesANamedFileAfterSavingTheOldMacros) {
  struct Case {
    const char* what;
    bool merge;
    std::string typed;
    std::vector<MacroRig::Answer> then;
    std::string table;
    std::string current;  // MacroFileName afterwards
    bool saved;           // the old macros went to the current file first
  } cases[] = {
      {"load",
       false,
       "other.mac\r",
       {{"Macro file loaded", "\x1b"}},
       "3B00:a(from file) 3E00:b() ",
       "C:\\OTHER.MAC",
       true},
      {"merge: the file's F1 replaces the old in its slot",
       true,
       "other.mac\r",
       {{"Macro file merged", "\x1b"}},
       "3C00:x() 3B00:a(from file) 3E00:b() ",
       "C:\\OTHER.MAC",
       true},
      {"load a new file: an empty table",
       false,
       "new.mac\r",
       {{"New file.  Create?", "y"}},
       "",
       "C:\\NEW.MAC",
       true},
      {"merge refuses a new file",
       true,
       "new.mac\r",
       {{"Cannot be a new file", "\x1b"}, {"Macro file to merge", "\x1b"}},
       "3C00:x() 3B00:o() ",
       "KORVAN.MAC",
       false},
      {"Esc at the name", false, "\x1b", {}, "3C00:x() 3B00:o() ", "KORVAN.MAC", false},
      {"a name whose full form the setting cannot keep (C:\\ and 74 characters)",
       false,
       std::string(70, 'm') + ".mac\r",
       {{"File name too long", "\x1b"}, {"Macro file to load", "\x1b"}},
       "3C00:x() 3B00:o() ",
       "KORVAN.MAC",
       false},
      {"a bad file, no retry, reload the old file",
       false,
       "bad.mac\r",
       {{"Error loading macro file.  Try again?", "n"},
        {"during load attempt.  Reload?", "y"},
        {"Macro file loaded", "\x1b"}},
       "3C00:x() 3B00:o() ",
       "KORVAN.MAC",
       true},
      {"a bad file, no retry, no reload",
       false,
       "bad.mac\r",
       {{"Error loading macro file.  Try again?", "n"}, {"during load attempt.  Reload?", "n"}},
       "3B00:a() ",
       "C:\\BAD.MAC",
       true},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    rig.drive.Write("other.mac", kOther);
    // One whole entry, then a single byte where a two-byte key should begin. The read fails after
    // F1 is already stored, which is why declining both the retry and the reload leaves "3B00:a()
    // ".
    rig.drive.Write("bad.mac", kMacroSignature + MacroEntry(kF1, {0x1E61}, "") + "\x01");
    // The order of the two binds fixes the slots, and the expected tables are compared slot by
    // slot. In the merge, the file's F1 therefore appears second, in the old F1's place, with
    // 3E00h after it.
    rig.Bind(kF2, "x");
    rig.Bind(kF1, "o");
    rig.macros.macrosLoaded = true;
    // The name prompt comes first in all cases, so it is put in front here and a case lists just
    // what follows its typed name.
    std::vector<MacroRig::Answer> answers = {{"Example: C:\\KORVAN.MAC", c.typed}};
    answers.insert(answers.end(), c.then.begin(), c.then.end());
    rig.Answers(answers);
    LoadMacroFileCommand(rig.ui, rig.macros, c.merge);
    // Catches a question that was scripted but never asked; a wrong text on the screen is caught
    // earlier, in NextAnswer.
    EXPECT_TRUE(rig.AllAnswered()) << c.what;
    EXPECT_EQ(TableText(rig.macros.table), c.table) << c.what;
    EXPECT_EQ(rig.settings.Path(so::kMacroFileName), c.current) << c.what;
    EXPECT_EQ(rig.drive.Exists("korvan.mac"), c.saved) << c.what << ": the old macros saved first";
    // Agreeing to create a file empties the table and changes the current name, but writes nothing
    // yet.
    EXPECT_FALSE(rig.drive.Exists("new.mac")) << c.what;
  }
}

// By hand, the check for macros comes before the one for auto save: an empty table gives its
// notice even with auto save off, while a filled table with auto save off ends without a word. The
// other modes stay silent when they write nothing.
TEST(SaveMacroFile, WritesOnlyWithMacrosAndAutoSaveOn) {
  struct Case {
    const char* what;
    bool macros;
    bool autoSave;
    SaveMode mode;
    std::vector<MacroRig::Answer> answers;
    bool written;
  } cases[] = {
      {"by hand", true, true, SaveMode::kCommand, {{"Macro file saved", "\x1b"}}, true},
      {"automatic", true, true, SaveMode::kAutomatic, {}, true},
      {"before an external program", true, true, SaveMode::kBeforeExternal, {}, true},
      {"by hand, auto save off: nothing at all", true, false, SaveMode::kCommand, {}, false},
      {"automatic, auto save off", true, false, SaveMode::kAutomatic, {}, false},
      {"by hand, no macros",
       false,
       true,
       SaveMode::kCommand,
       {{"No macros defined", "\x1b"}},
       false},
      {"by hand, no macros, auto save off",
       false,
       false,
       SaveMode::kCommand,
       {{"No macros defined", "\x1b"}},
       false},
      {"automatic, no macros", false, true, SaveMode::kAutomatic, {}, false},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    if (c.macros) rig.Bind(kF1, "ab", "n");
    rig.settings.SetFlag(so::kMacroAutoSave, c.autoSave);
    rig.Answers(c.answers);
    SaveMacroFile(rig.ui, rig.macros, c.mode);
    EXPECT_TRUE(rig.AllAnswered()) << c.what;
    EXPECT_EQ(rig.drive.Exists("korvan.mac"), c.written) << c.what;
  }
}

// At quit a missing macro file is written with the signature alone, so the next start reads it
// without a question; a file that is there, and the macros of a table, are saved as ever.
TEST(SaveMacroFile, AtQuitAMissingFileIsWrittenEmpty) {
  // Contents are held by pointer so that nullptr can mean no file, which is different from a file
  // with some given content.
  struct Case {
    const char* what;
    const std::string* before;  // the file before, nullptr: none
    bool macros;
    bool autoSave;
    const std::string* after;  // nullptr: none
  };
  // Must be declared before the cases and outlive them, since they keep its address. Its two words
  // are what Bind stores for "ab".
  const std::string withF1 = kMacroSignature + MacroEntry(kF1, {0x1E61, 0x3062}, "");
  const Case cases[] = {
      {"no file, no macros", nullptr, false, true, &kMacroSignature},
      {"no file, no macros, auto save off", nullptr, false, false, nullptr},
      {"a file, no macros: the file stays", &kOther, false, true, &kOther},
      {"no file, macros", nullptr, true, true, &withF1},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    if (c.before) rig.drive.Write("korvan.mac", *c.before);
    if (c.macros) rig.Bind(kF1, "ab");
    rig.settings.SetFlag(so::kMacroAutoSave, c.autoSave);
    SaveMacroFileAtQuit(rig.ui, rig.macros);
    // Stops the test here if the file's presence is wrong, so the read below is not tried on a
    // missing file.
    ASSERT_EQ(rig.drive.Exists("korvan.mac"), c.after != nullptr) << c.what;
    if (c.after) {
      EXPECT_EQ(rig.drive.Read("korvan.mac"), *c.after) << c.what;
    }
  }
}

// Answering y leads to a second attempt, which fails the same way and asks again; n then ends the
// loop. The old file must come through both attempts unchanged.
TEST(SaveMacroFile, AFailedWriteAsksToTryAgain) {
  MacroRig rig;
  rig.Bind(kF1, "ab");
  rig.drive.Write("korvan.mac", kOther);
  // The read-only mode is what makes the write fail, so the test needs a user who is bound by
  // permission bits.
  ASSERT_EQ(chmod(rig.drive.Path("korvan.mac").c_str(), 0444), 0);
  rig.Answers({{"Error writing macro file.  Try again?", "y"},
               {"Error writing macro file.  Try again?", "n"}});
  SaveMacroFile(rig.ui, rig.macros, SaveMode::kCommand);
  EXPECT_TRUE(rig.AllAnswered());
  EXPECT_EQ(rig.drive.Read("korvan.mac"), kOther);
}

// A macro file read only as far as its damage holds macros the table lacks: before a save writes
// over it, its bytes are kept beside it. Once written (or loaded) the file counts as read, so
// that an external program's return reads it again and nothing more is kept.
TEST(SaveMacroFile, AFileNotReadWholeIsKeptBesideItBeforeItIsWrittenOver) {
  MacroRig rig;
  // The stray 01 shifts the second entry by one byte. Read by the format, its key becomes 0001h
  // and its count 013Eh, or 318 keystrokes, with 12 bytes left in the file. F1 is thus the one
  // macro that can be read.
  const std::string damaged = kMacroSignature + MacroEntry(kF1, {0x1E61}, "") + "\x01" +
                              MacroEntry(0x3E00, {0x3062}, "second");
  rig.drive.Write("korvan.mac", damaged);
  // Takes the first name the copy would use, so the copy has to move on to KORVAN.S01 and leave
  // this file as it is.
  rig.drive.Write("korvan.sav", "a save of the user's");
  rig.Answers({{"(macros in memory may be corrupted)", "n"}});
  // Declining the retry returns false, yet the macros read before the damage stay in the table.
  EXPECT_FALSE(ReadCurrentMacroFile(rig.ui, rig.macros));
  EXPECT_EQ(TableText(rig.macros.table), "3B00:a() ");
  rig.Answers({{"is kept as KORVAN.S01", "\x1b"}});
  // An automatic save normally says nothing; here it still shows where the old bytes went.
  SaveMacroFile(rig.ui, rig.macros, SaveMode::kAutomatic);
  EXPECT_TRUE(rig.AllAnswered());
  EXPECT_EQ(rig.drive.Read("korvan.s01"), damaged);
  EXPECT_EQ(rig.drive.Read("korvan.sav"), "a save of the user's");
  EXPECT_NE(rig.drive.Read("korvan.mac"), damaged);
  EXPECT_TRUE(rig.macros.macrosLoaded);
  // The save above set macrosLoaded, so this one overwrites the file without keeping another copy.
  SaveMacroFile(rig.ui, rig.macros, SaveMode::kAutomatic);
  EXPECT_FALSE(rig.drive.Exists("korvan.s02"));

  // Loading a file that is not there yet: the empty table is what it is to hold.
  MacroRig fresh;
  // No file is read here, but macrosLoaded must still become true, or a later save would treat the
  // new file as one not read whole.
  fresh.Answers({{"Example: C:\\KORVAN.MAC", "new.mac\r"}, {"New file.  Create?", "y"}});
  LoadMacroFileCommand(fresh.ui, fresh.macros, false);
  EXPECT_TRUE(fresh.AllAnswered());
  EXPECT_TRUE(fresh.macros.macrosLoaded);
}

// With no file on the drive the first question differs from the one after a retry, so the two
// answers also check that order. Once the file exists, the same rig reads it: an earlier refusal
// does not block a later call.
TEST(ReadCurrentMacroFile, AsksUntilReadOrDeclined) {
  MacroRig rig;
  rig.Answers({{"(macros in memory may be corrupted)", "y"},
               {"Error loading macro file.  Try again?", "n"}});
  EXPECT_FALSE(ReadCurrentMacroFile(rig.ui, rig.macros));
  EXPECT_TRUE(rig.AllAnswered());

  rig.drive.Write("korvan.mac", kOther);
  EXPECT_TRUE(ReadCurrentMacroFile(rig.ui, rig.macros));
  EXPECT_EQ(TableText(rig.macros.table), "3B00:a(from file) 3E00:b() ");
}

}  // namespace
}  // namespace korvan::testing
