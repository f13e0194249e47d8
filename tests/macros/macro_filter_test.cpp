// The macro filter in the keyboard path: playback, no nesting, recording after expansion, the
// 255-keystroke limit, the delay on the virtual clock, pasted keys, suspend and resume.
#include "macros/macro_filter.h"

#include <gtest/gtest.h>

#include <csignal>

#include "macro_rig.h"
#include "macros/macro_file.h"
#include "platform/exit_steps.h"
#include "platform/key_codes.h"

namespace korvan::testing {
namespace {

constexpr KeyStroke kF1 = 0x3B00, kF2 = 0x3C00;

// In the last case the second F1 waits behind the first playback and is expanded when that ends,
// giving "abab". An F1 stored inside the macro comes out as the plain key instead, since expanding
// it would never end.
TEST(MacroFilter, PlaysAMacroInPlaceOfItsKeyAndNeverNests) {
  struct Case {
    const char* what;
    std::string macro;
    std::initializer_list<KeyStroke> typed;
    std::string read;
  } cases[] = {
      {"played, then the keys typed after it", "ab", {kF1, KeyForChar('z')}, "abz"},
      {"its own key inside is an ordinary key", "x\x01y", {kF1}, "x\x01y"},
      {"a macro key typed during playback waits for the end", "ab", {kF1, kF1}, "abab"},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    // \x01 stands for the macro key itself.
    KeystrokeList list;
    // The list is built here because Bind takes characters alone and could not store F1 as a
    // keystroke.
    for (char ch : c.macro) list.Append(ch == '\x01' ? kF1 : KeyForChar(ch));
    ASSERT_EQ(rig.macros.table.AddMacro(kF1, list, ""), AddMacroResult::kStored);
    rig.host.Keys(c.typed);
    std::string read;
    // Reads exactly as many keys as expected; the CheckKey after the loop then shows that playback
    // left nothing over.
    for (size_t i = 0; i < c.read.size(); ++i) {
      KeyStroke k = rig.machine.keyboard.ReadKey();
      read += k == kF1 ? '\x01' : static_cast<char>(CharCode(k));
    }
    EXPECT_EQ(read, c.read) << c.what;
    EXPECT_EQ(rig.machine.keyboard.CheckKey(), std::nullopt) << c.what;
  }
}

// A playing macro never waits for the keyboard: a stop from outside is acted on between its
// keystrokes, not after the last.
TEST(MacroFilter, AStopFromOutsideEndsAPlayingMacroAtOnce) {
  MacroRig rig;
  KeystrokeList list;
  for (char ch : std::string("abcdef")) list.Append(KeyForChar(ch));
  ASSERT_EQ(rig.macros.table.AddMacro(kF1, list, ""), AddMacroResult::kStored);
  int stoppedWith = 0;
  // EndProgram leaves by throwing ProgramEnd, so the stop unwinds out of the ReadKey call that
  // noticed it.
  rig.host.SetStopHandler([&](int signal) {
    stoppedWith = signal;
    EndProgram(128 + signal);
  });
  rig.host.Keys({kF1});
  std::string read;
  try {
    for (int i = 0; i < 6; ++i) {
      read += static_cast<char>(CharCode(rig.machine.keyboard.ReadKey()));
      // The request comes after the second keystroke, b. The third ReadKey must throw instead of
      // returning c, which leaves "ab".
      if (i == 1) rig.host.RequestStop(SIGTERM);
    }
    ADD_FAILURE() << "the macro played on to its end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 128 + SIGTERM);
  }
  EXPECT_EQ(read, "ab");
  EXPECT_EQ(stoppedWith, SIGTERM);
  // The handler refers to stoppedWith, which is destroyed before the rig because it is declared
  // later, so the host must let go of it first.
  rig.host.SetStopHandler(nullptr);
}

// The first check already expands F1 and reports p, not the key itself. A second check gives p
// again, and the reads still deliver the whole macro, so looking ahead does not move the playback
// position.
TEST(MacroFilter, ACheckReportsTheMacrosFirstKeystrokeAndTakesNothing) {
  MacroRig rig;
  rig.Bind(kF1, "pq");
  rig.machine.keyboard.Push(kF1);
  KeyboardService& kb = rig.machine.keyboard;
  EXPECT_EQ(kb.CheckKey(), KeyForChar('p'));
  EXPECT_EQ(kb.CheckKey(), KeyForChar('p'));
  EXPECT_EQ(rig.Read(2), "pq");
  EXPECT_EQ(kb.CheckKey(), std::nullopt);
}

// Two separate switches: disabling leaves the filter installed but passing keys through, while
// removal takes it out of the keyboard path. The macro stays bound in both cases.
TEST(MacroFilter, MacroKeysOffOrFilterRemovedGiveTheKeyItself) {
  for (bool removed : {false, true}) {
    MacroRig rig;
    rig.Bind(kF1, "pq");
    if (removed) {
      rig.macros.filter.RemoveMacroFilter();
    } else {
      rig.macros.filter.SetMacrosEnabled(false);
    }
    rig.machine.keyboard.Push(kF1);
    EXPECT_EQ(rig.machine.keyboard.ReadKey(), kF1) << removed;
  }
}

TEST(MacroFilter, RecordsWhatTheProgramReadsUpTo255Keystrokes) {
  MacroRig rig;
  rig.Bind(kF2, "mn");
  MacroFilter& f = rig.macros.filter;
  f.StartRecording();
  rig.host.Keys({KeyForChar('a'), kF2, KeyForChar('b')});
  // This check comes before the reads and must leave no trace: a recorded check would put a second
  // a into the buffer.
  EXPECT_TRUE(rig.machine.keyboard.CheckKey().has_value());
  EXPECT_EQ(rig.Read(4), "amnb");
  EXPECT_EQ(rig.Recorded(), "amnb") << "the macro's keys, not its key; checks not recorded";

  // Starting again empties the buffer; the four keystrokes from before are gone.
  f.StartRecording();
  EXPECT_EQ(f.RecordBuffer().Count(), 0);
  for (int i = 0; i < 300; ++i) {
    rig.machine.keyboard.Push(KeyForChar(static_cast<char>('a' + i % 26)));
    rig.machine.keyboard.ReadKey();
  }
  EXPECT_EQ(f.RecordBuffer().Count(), 255);
  // Shows that the first 255 keystrokes are kept, not the last. Index 254 holds u, since 254 % 26
  // is 20; keeping the last ones would put n there, from 299 % 26 = 13.
  EXPECT_EQ(f.RecordBuffer().At(254), KeyForChar(static_cast<char>('a' + 254 % 26)));
  f.StopRecording();
  rig.machine.keyboard.Push(KeyForChar('z'));
  rig.machine.keyboard.ReadKey();
  EXPECT_EQ(f.RecordBuffer().Count(), 255);
}

// The wait follows the last played keystroke too, so three keystrokes at 255 ms take 765 ms, not
// 510. Time is read from the machine's clock, which makes the exact comparison possible.
TEST(MacroFilter, WaitsTheDelayAfterEachPlayedKeystrokeOnly) {
  for (uint8_t delay : {0, 255}) {
    MacroRig rig;
    rig.Bind(kF1, "abc");
    rig.macros.filter.SetDelay(delay);
    rig.machine.keyboard.Push(kF1);
    rig.machine.keyboard.Push(KeyForChar('z'));
    uint64_t start = rig.machine.NowMs();
    EXPECT_EQ(rig.Read(3), "abc");
    EXPECT_EQ(rig.machine.NowMs() - start, 3u * delay);
    start = rig.machine.NowMs();
    EXPECT_EQ(rig.Read(1), "z");
    EXPECT_EQ(rig.machine.NowMs(), start) << "a real keystroke is not delayed";
  }
}

TEST(MacroFilter, PastedKeystrokesAreNeitherRecordedNorPlayed) {
  MacroRig rig;
  rig.Bind(KeyForChar('q'), "xyz");
  rig.macros.filter.StartRecording();
  KeyboardService& kb = rig.machine.keyboard;
  // The second argument marks the key as pasted. Although q is bound to "xyz", it comes through as
  // q and is not recorded; of the three keys read, b alone is typed and so recorded.
  kb.Push(KeyForChar('q'), true);
  EXPECT_EQ(kb.CheckKey(), KeyForChar('q'));
  kb.Push(KeyForChar('a'), true);
  kb.Push(KeyForChar('b'));
  EXPECT_EQ(rig.Read(3), "qab");
  EXPECT_EQ(rig.Recorded(), "b");
}

// Suspend and resume around an external program: the table is read again from the file, and a
// playback goes on by position in the macro of the same key.
TEST(MacroFilter, ResumeReadsTheFileAgainAndGoesOnByPosition) {
  // Two of four keystrokes are played before the suspend, so playback resumes at position 2 of
  // whatever F1 then holds. "ABCDEF" goes on with CDEF, its capitals proving that the file is the
  // source; "AB" is already at its end, so z comes next.
  struct Case {
    const char* what;
    std::string inFile;  // the F1 macro in the file at resume; empty: no F1 macro
    std::string rest;    // what playback gives after resume, then 'z'
  } cases[] = {
      {"same macro", "abcd", "cdz"},
      {"longer macro", "ABCDEF", "CDEFz"},
      {"shorter macro", "AB", "z"},
      {"no macro for the key", "", "z"},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    rig.Bind(kF1, "abcd");
    rig.machine.keyboard.Push(kF1);
    EXPECT_EQ(rig.Read(2), "ab");
    // A second state on the same machine builds the file's table without disturbing the rig's
    // half-played macro. Its filter is removed again before the suspend, so that the rig's is the
    // one left to take out.
    MacroState saved(rig.machine);
    ASSERT_TRUE(saved.filter.InstallMacroFilter());
    if (!c.inFile.empty()) {
      KeystrokeList list;
      for (char ch : c.inFile) list.Append(KeyForChar(ch));
      saved.table.AddMacro(kF1, list, "");
    } else {
      // Binds another key, so the file is readable and not empty but has no macro for F1.
      saved.table.AddMacro(kF2, KeystrokeList(std::vector<KeyStroke>{KeyForChar('w')}), "");
    }
    ASSERT_TRUE(WriteMacroFile(rig.machine.dos, saved.table, "KORVAN.MAC"));
    saved.filter.RemoveMacroFilter();

    SuspendMacros(rig.macros);
    EXPECT_FALSE(rig.macros.filter.Installed());
    EXPECT_EQ(rig.macros.table.MacroCount(), 0);
    // Read while suspended, so it must pass straight through and not be mixed with the rest of the
    // interrupted macro.
    rig.machine.keyboard.Push(KeyForChar('z'));
    EXPECT_EQ(rig.machine.keyboard.ReadKey(), KeyForChar('z')) << "an external program's keys";
    ResumeMacros(rig.ui, rig.macros);
    EXPECT_TRUE(rig.macros.macrosLoaded);
    EXPECT_TRUE(rig.macros.filter.MacrosEnabled());
    rig.machine.keyboard.Push(KeyForChar('z'));
    EXPECT_EQ(rig.Read(static_cast<int>(c.rest.size())), c.rest) << c.what;
  }
}

TEST(MacroFilter, ResumeGoesOnRecordingAfterTheExternalProgram) {
  MacroRig rig;
  // Writes a file with no macros, so that the resume finds something to read and asks nothing.
  ASSERT_TRUE(WriteMacroFile(rig.machine.dos, rig.macros.table, "KORVAN.MAC"));
  // This flag outlives the suspend, while the filter's own Recording state is cleared; the resume
  // needs it to know that recording should start again.
  rig.macros.recordingActive = true;
  rig.macros.filter.StartRecording();
  rig.machine.keyboard.Push(KeyForChar('a'));
  rig.Read(1);
  // Starting a recording empties the buffer, so the keystrokes so far are copied before the
  // suspend and put back after the resume. Without this the result would be "b" instead of "ab".
  KeystrokeList kept = rig.macros.filter.RecordBuffer();
  SuspendMacros(rig.macros);
  EXPECT_FALSE(rig.macros.filter.Recording());
  ResumeMacros(rig.ui, rig.macros);
  EXPECT_TRUE(rig.macros.filter.Recording());
  rig.macros.filter.RecordBuffer() = kept;
  rig.machine.keyboard.Push(KeyForChar('b'));
  rig.Read(1);
  EXPECT_EQ(rig.Recorded(), "ab");
}

TEST(MacroFilter, ResumeWithoutAReadableFileSaysSoAndStaysEmpty) {
  MacroRig rig;
  rig.Bind(kF1, "ab");
  SuspendMacros(rig.macros);
  // The steps must be queued before ResumeMacros, which is the call that waits for keys. They are
  // nested so that the second one is set up after the first question is answered, and ScriptDone
  // at the end shows that both were reached.
  rig.host.Then([&] {
    EXPECT_NE(rig.machine.video.ScreenText().find("Error loading macro file.  Try again?"),
              std::string::npos);
    rig.host.Keys({KeyForChar('n')});
    rig.host.Then([&] {
      EXPECT_NE(rig.machine.video.ScreenText().find("Unable to reinitialize macros."),
                std::string::npos);
      rig.host.Keys({kKeyEsc});
    });
  });
  ResumeMacros(rig.ui, rig.macros);
  EXPECT_FALSE(rig.macros.macrosLoaded);
  EXPECT_EQ(rig.macros.table.MacroCount(), 0);
  EXPECT_TRUE(rig.host.ScriptDone());
}

// The file holds an F1 macro in all three cases, so an empty table afterwards means it was not
// read. The rig's own F2 macro must not survive the suspend in any of them.
TEST(MacroFilter, AfterAnExternalProgramMacrosGoOnUnlessProcessingIsOff) {
  struct Case {
    const char* what;
    bool loaded;      // MacrosLoaded
    bool processing;  // the filter was in the keyboard path
    bool installed;   // afterwards
    std::string table;
  } cases[] = {
      {"loaded: the file read again", true, true, true, "3B00:f() "},
      {"never loaded: an empty table, no question", false, true, true, ""},
      {"processing off", true, false, false, ""},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    MacroState file(rig.machine);
    ASSERT_TRUE(file.filter.InstallMacroFilter());
    file.table.AddMacro(kF1, KeystrokeList(std::vector<KeyStroke>{KeyForChar('f')}), "");
    ASSERT_TRUE(WriteMacroFile(rig.machine.dos, file.table, "KORVAN.MAC"));
    file.filter.RemoveMacroFilter();
    rig.Bind(kF2, "m");
    rig.macros.macrosLoaded = c.loaded;
    // Processing counts as off when the filter is already out of the path at the suspend. The
    // resume must then leave it out, even though macrosLoaded is true and the file could be read.
    if (!c.processing) rig.macros.filter.RemoveMacroFilter();
    // Set without StartRecording, so a filter found recording afterwards was started by the resume
    // from this flag. With processing off the flag alone must not start it.
    rig.macros.recordingActive = true;
    SuspendMacros(rig.macros);
    ResumeMacrosAfterExternal(rig.ui, rig.macros);
    EXPECT_TRUE(rig.host.ScriptDone()) << c.what << ": nothing asked";
    EXPECT_EQ(rig.macros.filter.Installed(), c.installed) << c.what;
    EXPECT_EQ(rig.macros.filter.MacrosEnabled(), c.installed) << c.what;
    EXPECT_EQ(rig.macros.filter.Recording(), c.installed) << c.what;
    EXPECT_EQ(TableText(rig.macros.table), c.table) << c.what;
  }
}

}  // namespace
}  // namespace korvan::testing
