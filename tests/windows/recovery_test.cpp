// Recovery files through the whole program: when they are written and removed, and how a file
// of a run that was killed is offered back when its file is opened again.
#include "windows/recovery.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/session_fixture.h"
#include "platform/recovery_store.h"
#include "windows/files_rig.h"
#include "windows/recovery_file.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kF3 = 0x3D00, kF10 = 0x4400;

// Drive C: and a state directory of the test's own, as XDG_STATE_HOME would name it.
struct RecoveryRig {
  TempDrive drive;
  TempDrive stateHome;
  RecoveryStore store{RecoveryDirectory(stateHome.Root().c_str(), nullptr)};

  MachineConfig Config() const {
    MachineConfig c = TestConfig(drive);
    c.recoveryDirectory = store.Directory();
    return c;
  }
  std::vector<std::string> Files() const { return store.List(); }
  RecoveryRecord Read(const std::string& name) const {
    std::vector<uint8_t> bytes;
    RecoveryRecord record;
    EXPECT_TRUE(store.Read(name, bytes, 1 << 20)) << name;
    EXPECT_EQ(DecodeRecovery(bytes, record), RecoveryDecode::kWhole) << name;
    return record;
  }
  std::string TextOf(const std::string& name) const {
    RecoveryRecord r = Read(name);
    return {r.text.begin(), r.text.end()};
  }
  // A recovery file of `rel` as a run that has ended left it, with the file as it is now.
  RecoveryRecord Left(const std::string& rel, const std::string& dosName, std::string text) const {
    RecoveryRecord r;
    r.dosName = dosName;
    r.file = Dos::HostFileNow(drive.Path(rel));
    r.kind = {true, false};
    r.writer = RecoveryStore::Self();
    r.writer.pid = INT_MAX - 1;  // no such process
    r.writtenAt = 1798761600;
    r.text.assign(text.begin(), text.end());
    return r;
  }
  void Plant(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(store.Write(name, bytes));
  }
};

TEST(Recovery, WrittenAfterFourSecondsWithoutAKeyAndNeverForAnUnchangedBuffer) {
  RecoveryRig rig;
  rig.drive.Write("prog.pas", "begin\nend.\n");
  Session s(rig.Config());
  uint64_t before = 0;
  auto now = [&s] { return s.machine().NowMs(); };
  s.FirstStart("prog.pas").Keys({kKeyEsc});
  // Unchanged: the editor's wait has no end of its own (the clock does not move) and nothing is
  // written.
  s.Step([&] { before = now(); });
  s.Step([&] {
    EXPECT_EQ(now(), before);
    EXPECT_TRUE(rig.Files().empty());
    s.host().Type("x");
  });
  // A key 1.5 s after the change (a movement) puts the write off until 4 s after it.
  s.Step([&] {
    EXPECT_TRUE(rig.Files().empty());
    before = now();
    s.host().Delay(1500);
    s.host().Keys({kKeyLeft});
  });
  s.Step([&] {
    EXPECT_EQ(now() - before, 1500u);
    EXPECT_TRUE(rig.Files().empty());
  });
  // The wait after the key ends when the write falls due; the line being edited is in it.
  s.Step([&] {
    EXPECT_EQ(now() - before, 1500 + kRecoveryIdleMs);
    ASSERT_EQ(rig.Files().size(), 1u);
    EXPECT_EQ(rig.TextOf(rig.Files()[0]), "xbegin\nend.\n");
    before = now();
  });
  // Nothing changed since: no timed wait, no second write.
  s.Step([&] { EXPECT_EQ(now(), before); });
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(rig.drive.Read("prog.pas"), "xbegin\nend.\n");
  EXPECT_TRUE(rig.Files().empty());
}

TEST(Recovery, WrittenAfterTwoHundredChangesWithoutWaiting) {
  for (size_t typed : {199u, 200u}) {
    RecoveryRig rig;
    rig.drive.Write("prog.pas", "");
    Session s(rig.Config());
    uint64_t before = 0;
    s.FirstStart("prog.pas").Keys({kKeyEsc});
    s.Step([&] {
      before = s.machine().NowMs();
      s.host().Type(std::string(typed, 'a'));
    });
    s.Step([&] {
      EXPECT_EQ(s.machine().NowMs(), before) << typed;
      EXPECT_EQ(rig.Files().size(), typed >= kRecoveryChanges ? 1u : 0u) << typed;
    });
    s.Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
  }
}

TEST(Recovery, TheRecordNamesTheFileAndTheProcess) {
  RecoveryRig rig;
  rig.drive.Write("dos.pas", "one\r\ntwo\r\n\x1a");
  Session s(rig.Config());
  s.FirstStart("dos.pas").Keys({kKeyEsc}).Type("x").Step([] {});
  s.Step([&] {
    ASSERT_EQ(rig.Files().size(), 1u);
    RecoveryRecord r = rig.Read(rig.Files()[0]);
    EXPECT_EQ(r.dosName, "C:\\DOS.PAS");
    EXPECT_EQ(r.file.path, rig.drive.Path("dos.pas"));
    EXPECT_TRUE(r.file.SameAs(Dos::HostFileNow(rig.drive.Path("dos.pas"))));
    EXPECT_FALSE(r.unnamed);
    EXPECT_EQ(r.writer.pid, RecoveryStore::Self().pid);
    EXPECT_TRUE(RecoveryStore::Running(r.writer));
    // As a save would write it: CR LF kept, and the end mark.
    EXPECT_EQ(std::string(r.text.begin(), r.text.end()), "xone\r\ntwo\r\n\x1a");
  });
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
}

TEST(Recovery, AStopLeavesTheChangesToTheEmergencySaveOrElseToAnUpToDateRecoveryFile) {
  for (bool driveGone : {false, true}) {
    RecoveryRig rig;
    rig.drive.Write("prog.pas", "p\n");
    Session s(rig.Config());
    s.FirstStart("prog.pas").Keys({kKeyEsc}).Type("x").Step([] {});
    s.Step([&] { EXPECT_EQ(rig.Files().size(), 1u); });
    s.Type("y").Step([&] {
      // Neither the file's directory nor the start directory takes an emergency save.
      if (driveGone) std::filesystem::rename(rig.drive.Root(), rig.drive.Root() + ".away");
      s.host().RequestStop(SIGTERM);
    });
    EXPECT_EQ(s.Run(), kExitSignalBase + SIGTERM);
    if (driveGone) {
      std::filesystem::rename(rig.drive.Root() + ".away", rig.drive.Root());
      ASSERT_EQ(rig.Files().size(), 1u);
      EXPECT_EQ(rig.TextOf(rig.Files()[0]), "xyp\n");
      EXPECT_FALSE(rig.drive.Exists("prog.sav"));
    } else {
      EXPECT_EQ(rig.drive.Read("prog.sav"), "xyp\n");
      EXPECT_TRUE(rig.Files().empty());
    }
  }
}

TEST(Recovery, RemovedWhenTheBufferIsSavedReloadedAbandonedClosedOrTheProgramEnds) {
  struct Case {
    const char* what;
    bool second;  // the changes are in a second window, two.pas
    std::function<void(Session&)> action;
  } cases[] = {
      {"saved", false, [](Session& s) { s.Keys({kF2}); }},
      {"reloaded", false,
       [](Session& s) {
         s.Keys({kF3}).Step([&s] {
           s.host().Keys({kCtrlY});
           s.host().Type("prog.pas\r");
         });
         s.Shows("Reload without saving?", {KeyForChar('y')});
       }},
      {"abandoned", false,
       [](Session& s) {
         s.Keys({kCtrlK, kCtrlQ}).Shows("Abandon file?", {KeyForChar('y')});
       }},
      {"closed", true,
       [](Session& s) {
         s.Keys({kAltW, KeyForChar('c')});
       }},
      {"ended", false, [](Session& s) { s.Quit(); }},
  };
  for (const Case& c : cases) {
    RecoveryRig rig;
    rig.drive.Write("prog.pas", "p\n");
    Session s(rig.Config());
    s.FirstStart("prog.pas");
    // Off: nothing is saved by the ways out, so only the recovery's own removal clears the files.
    s.Keys({kAltO, KeyForChar('e'), KeyForChar('o'), KeyForChar('b')}).Keys({kKeyEsc, kKeyEsc});
    if (c.second) {
      s.Keys({kF4}).Step([&s] {
        s.host().Keys({kCtrlY});
        s.host().Type("two.pas\r");
      });
      s.Shows("New file.  Create?", {KeyForChar('y')});
    }
    s.Type("x").Step([] {});
    s.Step([&] { EXPECT_EQ(rig.Files().size(), 1u) << c.what; });
    c.action(s);
    if (std::string(c.what) != "ended") {
      s.Step([&] { EXPECT_TRUE(rig.Files().empty()) << c.what; });
      s.Quit();
    }
    EXPECT_EQ(s.Run(), kExitNormal) << c.what;
    EXPECT_TRUE(rig.Files().empty()) << c.what;
    EXPECT_EQ(rig.drive.Read("prog.pas"), std::string(c.what) == "saved" ? "xp\n" : "p\n")
        << c.what;
  }
}

TEST(Recovery, OfferedWhenTheFileIsOpenedAndEachAnswerDoesWhatItSays) {
  struct Case {
    const char* answers;  // to "Recover the changes?" and then "Delete the recovered changes?"
    const char* shown;    // the first text row
    bool planted;         // the run's file stays in the directory
  } cases[] = {
      {"y", "recovered", false},
      {"ny", "on disk", false},
      {"nn", "on disk", true},
  };
  for (const Case& c : cases) {
    RecoveryRig rig;
    rig.drive.Write("prog.pas", "on disk\n");
    rig.Plant("ended-run.rec",
              EncodeRecovery(rig.Left("prog.pas", "C:\\PROG.PAS", "recovered\nline two\n")));
    Session s(rig.Config());
    s.FirstStart("prog.pas");
    s.Shows("C:\\PROG.PAS").Shows("has changes that were not saved, kept at ");
    s.Shows("Recover the changes?", {KeyForChar(c.answers[0])});
    if (c.answers[1] != 0) {
      s.Shows("Delete the recovered changes?", {KeyForChar(c.answers[1])});
    }
    s.Keys({kKeyEsc}).Expect(2, 1, c.shown);
    s.Step([&] {
      // The file on disk is as it was until a save; Y's text is in a file of this run at once.
      EXPECT_EQ(rig.drive.Read("prog.pas"), "on disk\n") << c.answers;
      std::vector<std::string> files = rig.Files();
      bool planted = !files.empty() && files[0] == "ended-run.rec";
      EXPECT_EQ(planted, c.planted) << c.answers;
      EXPECT_EQ(files.size(), c.planted || c.answers[0] == 'y' ? 1u : 0u) << c.answers;
      if (!c.planted && files.size() == 1) {
        EXPECT_EQ(rig.TextOf(files[0]), "recovered\nline two\n");
      }
    });
    // The recovered text is a change: the quit saves it (the save option is Auto).
    s.Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << c.answers;
    EXPECT_EQ(rig.drive.Read("prog.pas"),
              c.answers[0] == 'y' ? "recovered\nline two\n" : "on disk\n")
        << c.answers;
  }
}

TEST(Recovery, AFileChangedOnDiskSinceIsSaidSo) {
  RecoveryRig rig;
  rig.drive.Write("prog.pas", "old\n");
  RecoveryRecord left = rig.Left("prog.pas", "C:\\PROG.PAS", "mine\n");
  rig.drive.Write("prog.pas", "theirs, longer\n");
  rig.Plant("ended-run.rec", EncodeRecovery(left));
  Session s(rig.Config());
  s.FirstStart("prog.pas");
  s.Shows("The file has been changed on disk since then.");
  s.Shows("Recover the changes?", {KeyForChar('y')});
  s.Keys({kKeyEsc}).Expect(2, 1, "mine");
  s.Step([&] { EXPECT_EQ(rig.drive.Read("prog.pas"), "theirs, longer\n"); });
  s.Keys({kAltO, KeyForChar('e'), KeyForChar('o'), KeyForChar('a')}).Keys({kKeyEsc, kKeyEsc});
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(rig.drive.Read("prog.pas"), "theirs, longer\n");
}

TEST(Recovery, FilesThatCannotBeOfferedAreReportedOrLeftAndAlwaysKept) {
  struct Case {
    const char* what;
    const char* box;  // the box shown, or null for none
    std::function<std::vector<uint8_t>(RecoveryRig&)> file;
  } cases[] = {
      {"a running process's", "is open in another Korvan (process ",
       [](RecoveryRig& rig) {
         RecoveryRecord r = rig.Left("prog.pas", "C:\\PROG.PAS", "theirs\n");
         r.writer = RecoveryStore::Self();  // running, though not this run's file
         return EncodeRecovery(r);
       }},
      {"damaged", "are damaged and were not loaded",
       [](RecoveryRig& rig) {
         std::vector<uint8_t> bytes =
             EncodeRecovery(rig.Left("prog.pas", "C:\\PROG.PAS", "recovered\n"));
         bytes[bytes.size() - 20] ^= 1;  // a byte of the text
         return bytes;
       }},
      {"cut short", "are damaged and were not loaded",
       [](RecoveryRig& rig) {
         std::vector<uint8_t> bytes =
             EncodeRecovery(rig.Left("prog.pas", "C:\\PROG.PAS", "recovered\n"));
         bytes.resize(bytes.size() - 18);
         return bytes;
       }},
      {"foreign", nullptr,
       [](RecoveryRig&) {
         std::string text = "notes of the user's own\n";
         return std::vector<uint8_t>(text.begin(), text.end());
       }},
  };
  for (const Case& c : cases) {
    RecoveryRig rig;
    rig.drive.Write("prog.pas", "on disk\n");
    std::vector<uint8_t> bytes = c.file(rig);
    rig.Plant("other.rec", bytes);
    Session s(rig.Config());
    s.FirstStart("prog.pas");
    if (c.box != nullptr) s.Shows(c.box, {kKeyEsc});
    s.Shows("   File  Window  Edit", {kKeyEsc}).Expect(2, 1, "on disk");
    s.Step([&] {
      ASSERT_EQ(rig.Files(), std::vector<std::string>{"other.rec"}) << c.what;
      std::vector<uint8_t> kept;
      rig.store.Read("other.rec", kept, 1 << 20);
      EXPECT_EQ(kept, bytes) << c.what;
    });
    s.Quit();
    EXPECT_EQ(s.Run(), kExitNormal) << c.what;
    EXPECT_EQ(rig.drive.Read("prog.pas"), "on disk\n") << c.what;
  }
}

TEST(Recovery, AnUnnamedBufferComesBackAsANonameWindowAtStartUp) {
  RecoveryRig rig;
  RecoveryRecord r = rig.Left("noname.1", "C:\\NONAME.1", "draft\nof a letter\n");
  r.unnamed = true;
  rig.Plant("ended-run.rec", EncodeRecovery(r));
  Session s(rig.Config());
  s.FirstStart("");
  s.Shows("A new window (NONAME.1)").Shows("Recover the changes?", {KeyForChar('y')});
  s.Keys({kKeyEsc}).Expect(2, 1, "draft");
  s.Shows("C:NONAME.2");
  s.Step([&] {
    std::vector<std::string> files = rig.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0], "ended-run.rec");
    EXPECT_TRUE(rig.Read(files[0]).unnamed);
  });
  s.Keys({kAltO, KeyForChar('e'), KeyForChar('o'), KeyForChar('b')}).Keys({kKeyEsc, kKeyEsc});
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_TRUE(rig.Files().empty());
}

TEST(Recovery, AnEmsBufferIsWrittenAsItsPagesLeaveTheFrame) {
  TempDrive stateHome;
  std::string dir = RecoveryDirectory(stateHome.Root().c_str(), nullptr);
  FilesRig r(kOneBufferHeap, 1024, [&](MachineConfig& c) { c.recoveryDirectory = dir; });
  r.drive.Write("a.pas", "a\n");
  r.drive.Write("b.pas", "b\n");
  r.drive.Write("c.pas", "c\n");
  r.Open("a");
  int b = r.Open("b");
  int c = r.Open("c");
  ASSERT_TRUE(IsEmsWindow(r.t, b) && IsEmsWindow(r.t, c));
  SwitchToWindow(r.t, b);
  r.Edit("x");
  RecoveryStore store(dir);
  EXPECT_TRUE(store.List().empty());  // not yet due
  // Out of the frame its text cannot be reached by the idle procedure: written now.
  SwitchToWindow(r.t, c);
  ASSERT_EQ(store.List().size(), 1u);
  std::vector<uint8_t> bytes;
  RecoveryRecord record;
  ASSERT_TRUE(store.Read(store.List()[0], bytes, 1 << 20));
  ASSERT_EQ(DecodeRecovery(bytes, record), RecoveryDecode::kWhole);
  EXPECT_EQ(record.dosName, "C:\\B.PAS");
  EXPECT_EQ(std::string(record.text.begin(), record.text.end()), "xb\n");
  ForgetAllRecovery(r.t);
  EXPECT_TRUE(store.List().empty());
}

TEST(Recovery, TurnedOffInTheHostSettingsNothingIsWrittenOrOffered) {
  RecoveryRig rig;
  rig.drive.Write("korvan.ini", "recovery files = off\n");
  rig.drive.Write("prog.pas", "on disk\n");
  rig.Plant("ended-run.rec", EncodeRecovery(rig.Left("prog.pas", "C:\\PROG.PAS", "theirs\n")));
  Session s(rig.Config());
  s.FirstStart("prog.pas").Shows("   File  Window  Edit", {kKeyEsc}).Type("x").Step([] {});
  s.Step([&] { EXPECT_EQ(rig.Files(), std::vector<std::string>{"ended-run.rec"}); });
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(rig.drive.Read("prog.pas"), "xon disk\n");
}

TEST(Recovery, AFileThatCannotBeWrittenIsToldOnceAndEditingGoesOn) {
  RecoveryRig rig;
  rig.drive.Write("prog.pas", "p\n");
  rig.stateHome.Write("korvan", "a file where the directory would be");
  Session s(rig.Config());
  const std::string notice = "Changes cannot be kept for recovery";
  s.FirstStart("prog.pas").Keys({kKeyEsc}).Type("x").Step([] {});
  s.Step([&] { EXPECT_NE(s.Chars(25, 1, 80).find(notice), std::string::npos) << s.Screen(); });
  // The menu and back: the key line again; the next failure says nothing more.
  s.Keys({kF10}).Keys({kKeyEsc}).Type("y").Step([] {});
  s.Expect(25, 6, "F1Help F2Save").Expect(2, 1, "xyp");
  s.Quit();
  EXPECT_EQ(s.Run(), kExitNormal);
  EXPECT_EQ(rig.drive.Read("prog.pas"), "xyp\n");
}

}  // namespace
}  // namespace korvan
