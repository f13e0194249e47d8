// Loading, saving and writing files through the windows, on a temporary drive C:.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/engine_interface.h"
#include "platform/key_codes.h"
#include "windows/files_rig.h"

namespace korvan {
namespace {

using testing::FilesRig;

// Windows 1 and 2 on the files A.PAS and B.PAS holding "a" and "b"; B is current.
int OpenAAndB(FilesRig& r) {
  r.drive.Write("a.pas", "a");
  r.drive.Write("b.pas", "b");
  r.Open("a");
  return r.Open("b");
}

TEST(WindowFiles, LoadEditAndSaveWritesCrLfTheEndMarkAndTheBackup) {
  FilesRig r;
  r.drive.Write("prog.pas", "begin\r\nend.\r\n\x1A");
  r.drive.Write("prog.bak", "an older backup");
  int n = r.Open("prog");
  EXPECT_EQ(r.t.Window(n).FileName(), "C:\\PROG.PAS");
  r.Edit("x");
  EXPECT_NE(r.Cb(n).ModifiedFlag, 0);
  EXPECT_TRUE(SaveWindow(r.t, n));
  EXPECT_EQ(r.drive.Read("prog.pas"), "xbegin\r\nend.\r\n\x1A");
  EXPECT_EQ(r.drive.Read("prog.bak"), "begin\r\nend.\r\n\x1A");
  EXPECT_EQ(r.Cb(n).ModifiedFlag, 0);
  // The status message is gone again.
  EXPECT_FALSE(r.Shows("Saving"));

  // Without the backup option the old backup stays as it was.
  r.t.Window(n).SetMakeBackup(false);
  r.Edit("y");
  EXPECT_TRUE(SaveWindow(r.t, n));
  EXPECT_EQ(r.drive.Read("prog.pas"), "xybegin\r\nend.\r\n\x1A");
  EXPECT_EQ(r.drive.Read("prog.bak"), "begin\r\nend.\r\n\x1A");
}

TEST(WindowFiles, FileChangedOnDiskIsWrittenOverOnlyWhenTheUserAgrees) {
  for (bool agree : {true, false}) {
    FilesRig r;
    r.drive.Write("prog.pas", "mine\r\n");
    int n = r.Open("prog");
    r.Edit("x");
    r.drive.Write("prog.pas", "theirs, longer\r\n");
    r.host.Then([&] {
      EXPECT_TRUE(r.Shows("C:\\PROG.PAS"));
      EXPECT_TRUE(r.Shows("has been changed on disk since it was loaded or saved."));
      EXPECT_TRUE(r.Shows("Write over it?"));
      r.host.Type(agree ? "y" : "n");
    });
    EXPECT_EQ(SaveWindow(r.t, n), agree);
    EXPECT_TRUE(r.host.ScriptDone());
    EXPECT_EQ(r.drive.Read("prog.pas"), agree ? "xmine\r\n" : "theirs, longer\r\n");
    EXPECT_EQ(r.Cb(n).ModifiedFlag != 0, !agree);
    EXPECT_FALSE(r.Shows("Saving"));
    // Once written, the file is this buffer's again: the next save asks nothing.
    if (agree) {
      r.Edit("y");
      EXPECT_TRUE(SaveWindow(r.t, n));
      EXPECT_EQ(r.drive.Read("prog.pas"), "xymine\r\n");
    }
  }
}

TEST(WindowFiles, NewNonameNamesSkipFilesThatExist) {
  FilesRig r;
  r.drive.Write("noname.1", "taken");
  EXPECT_EQ(NewNonameName(r.t), "C:\\NONAME.2");
  EXPECT_EQ(NewNonameName(r.t), "C:\\NONAME.3");
}

// A name too long for the buffer is refused at entry (file_name_limits_test); one the entry
// cannot judge, a file too large for the text, is refused on loading.
TEST(WindowFiles, OpeningAFileTheBufferCannotTakeGivesAnEmptyNonameWindow) {
  FilesRig r;
  r.drive.Write("big.pas", std::string(65504 - 2536 + 1, 'b'));
  r.host.Type("big.pas\r");
  r.host.Then([&] {
    EXPECT_TRUE(r.Shows("Error accessing the file"));
    EXPECT_TRUE(r.Shows("BIG.PAS"));
    r.host.Keys({kKeyEsc});
  });
  EXPECT_EQ(OpenWindow(r.t, 0, kPromptMenu, true), kOpenDone);
  EXPECT_EQ(r.t.Window(r.t.Current()).FileName(), "C:\\NONAME.1");
  EXPECT_EQ(r.Cb(r.t.Current()).TextLength, 0);
  EXPECT_TRUE(r.host.ScriptDone());
}

// With every DOS handle taken the file cannot be read; its window must not get an empty buffer
// under its name, which a later save would write over the file.
TEST(WindowFiles, FileThatCannotBeOpenedIsNeverTakenForAnEmptyOne) {
  for (bool loadCommand : {false, true}) {
    FilesRig r;
    r.drive.Write("keep.pas", "keep");
    r.drive.Write("a.pas", "precious");
    if (loadCommand) r.Open("keep");
    std::vector<uint16_t> handles;
    for (uint16_t h = 0; r.machine.dos.Open("C:\\KEEP.PAS", DosOpenMode::kRead, h) == kDosOk;) {
      handles.push_back(h);
    }
    r.host.Type("a\r");
    r.host.Then([&] {
      EXPECT_TRUE(r.Shows("Error accessing the file")) << loadCommand;
      r.host.Keys({kKeyEsc});
    });
    if (loadCommand) {
      LoadCommand(r.t, kPromptMenu);
    } else {
      EXPECT_EQ(OpenWindow(r.t, 0, kPromptMenu, true), kOpenDone);
    }
    for (uint16_t h : handles) r.machine.dos.Close(h);
    int n = r.t.Current();
    EXPECT_EQ(r.t.Window(n).FileName(), loadCommand ? "C:\\KEEP.PAS" : "C:\\NONAME.1");
    EXPECT_EQ(r.Text(n), loadCommand ? "keep" : "");
    EXPECT_TRUE(SaveWindow(r.t, n));
    EXPECT_EQ(r.drive.Read("a.pas"), "precious");
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

// A DOS name ends at a blank: "my prog.pas" (listed from the host, or typed) would be taken for
// MY.PAS, another file or a new empty one that a save then creates.
TEST(WindowFiles, ANameWithABlankIsRefusedNeverTakenForAnotherFile) {
  enum Command { kOpen, kLoad, kWriteTo };
  for (Command command : {kOpen, kLoad, kWriteTo}) {
    FilesRig r;
    r.drive.Write("my prog.pas", "mine");
    r.drive.Write("my.pas", "other");
    r.drive.Write("keep.pas", "keep");
    if (command != kOpen) r.Open("keep");
    r.host.Type("my prog.pas\r");
    r.host.Then([&] {
      EXPECT_TRUE(r.Shows("Error accessing the file")) << command;
      EXPECT_TRUE(r.Shows("MY PROG.PAS")) << command;
      r.host.Keys({kKeyEsc});
    });
    if (command == kOpen) {
      EXPECT_EQ(OpenWindow(r.t, 0, kPromptMenu, true), kOpenDone);
    } else if (command == kLoad) {
      LoadCommand(r.t, kPromptMenu);
    } else {
      WriteToFile(r.t);
    }
    EXPECT_TRUE(r.host.ScriptDone()) << command;
    int n = r.t.Current();
    EXPECT_EQ(r.t.Window(n).FileName(), command == kOpen ? "C:\\NONAME.1" : "C:\\KEEP.PAS");
    EXPECT_EQ(r.Text(n), command == kOpen ? "" : "keep") << command;
    EXPECT_EQ(r.drive.Read("my.pas"), "other") << command;
    EXPECT_EQ(r.drive.Read("my prog.pas"), "mine") << command;
  }
}

TEST(WindowFiles, FileOfTheTextCapacityLoads) {
  FilesRig r;
  r.drive.Write("full.pas", std::string(65504 - 2536, 'f'));
  int n = r.Open("full");
  EXPECT_EQ(r.Cb(n).TextLength, 65504 - 2536);
}

TEST(WindowFiles, ReopeningTheWindowsOwnFileKeepsItsCursor) {
  FilesRig r;
  r.drive.Write("prog.pas", "0123456789");
  r.t.Window(1).SetFileName("C:\\PROG.PAS");
  r.t.Window(1).SetCursorPos(7);
  r.t.Window(1).SetBlockEnd(4);
  r.host.Keys({kKeyEnter});  // the offered name
  ASSERT_EQ(OpenWindow(r.t, 1, kPromptMenu, true), kOpenDone);
  EXPECT_EQ(r.Cb(1).CursorOffset, 7);
  EXPECT_EQ(r.Cb(1).BlockEndOffset, 0);
  EXPECT_EQ(r.t.Window(1).CursorPos(), 7);

  // Another file starts at the top.
  r.drive.Write("other.pas", "0123456789");
  r.t.Window(2).SetCursorPos(7);
  r.host.Type("other\r");
  ASSERT_EQ(OpenWindow(r.t, 2, kPromptMenu, true), kOpenDone);
  EXPECT_EQ(r.Cb(2).CursorOffset, 0);
}

TEST(WindowFiles, CancelledFileChoiceLeavesTheWindowClosed) {
  FilesRig r;
  r.Open("first", true);
  r.host.Keys({kKeyEsc});
  EXPECT_EQ(OpenWindow(r.t, 0, kPromptMenu, true), kOpenCancelled);
  EXPECT_EQ(r.t.Current(), 1);
  EXPECT_FALSE(IsOpen(r.t, 2));
}

// The Load command on a file that a window holds already.
TEST(WindowFiles, FileAlreadyLoaded) {
  struct Case {
    const char* name;
    bool inCurrent;    // the current window holds it, otherwise window 1 does
    const char* keys;  // answer to the box
    int current;       // the current window afterwards
    const char* text;  // the current window's text afterwards
  };
  const Case cases[] = {
      {"reload refused", true, "n", 2, "edited b"}, {"reload agreed", true, "y", 2, "b"},
      {"switch windows", false, "a", 1, "a"},       {"load anyway", false, "b", 2, "a"},
      {"cancel", false, "c", 2, "edited b"},
  };
  for (const Case& c : cases) {
    FilesRig r;
    int n = OpenAAndB(r);
    r.t.Window(n).SetSaveOption(kSaveOff);
    r.Edit("edited ");
    r.host.Type(c.inCurrent ? "b\r" : "a\r");
    r.host.Then([&] {
      if (c.inCurrent) {
        EXPECT_TRUE(r.Shows("File already loaded in the current window.")) << c.name;
        EXPECT_TRUE(r.Shows("Reload without saving?")) << c.name;
      } else {
        EXPECT_TRUE(r.Shows("File already loaded")) << c.name;
        EXPECT_TRUE(r.Shows("B. Load file anyway")) << c.name;
      }
      r.host.Type(c.keys);
    });
    LoadCommand(r.t, kPromptMenu);
    EXPECT_EQ(r.t.Current(), c.current) << c.name;
    EXPECT_EQ(r.Text(c.current), c.text) << c.name;
    // Nothing was saved on the way.
    EXPECT_EQ(r.drive.Read("b.pas"), "b") << c.name;
  }
}

// A file too large for the buffer is refused before the save option is applied: with the
// option Off (or N to the question) the changes would be gone for a load that is not done.
TEST(WindowFiles, LoadOfAFileTooLargeIsRefusedBeforeTheSaveOption) {
  for (uint8_t option : {kSaveAuto, kSaveOff}) {
    FilesRig r;
    r.drive.Write("a.pas", "a");
    r.drive.Write("big.pas", std::string(65504 - 2536 + 1, 'b'));
    int n = r.Open("a");
    r.t.Window(n).SetSaveOption(option);
    r.Edit("x");
    r.host.Type("big\r");
    r.host.Then([&] {
      EXPECT_TRUE(r.Shows("File too large for the edit buffer"));
      r.host.Keys({kKeyEsc});
    });
    LoadCommand(r.t, kPromptMenu);
    EXPECT_TRUE(r.host.ScriptDone());
    EXPECT_EQ(r.drive.Read("a.pas"), "a");
    EXPECT_EQ(r.t.Window(n).FileName(), "C:\\A.PAS");
    EXPECT_EQ(r.Text(n), "xa");
    EXPECT_NE(r.Cb(n).ModifiedFlag, 0);
  }
}

TEST(WindowFiles, AbandonAsksAboutChangesOnlyWhenThereAreAny) {
  for (bool modified : {false, true}) {
    FilesRig r;
    r.drive.Write("a.pas", "a");
    int n = r.Open("a");
    if (modified) r.Edit("x");
    r.host.Then([&] {
      EXPECT_TRUE(r.Shows("Abandon file?"));
      EXPECT_EQ(r.Shows("(changes will not be saved)"), modified);
      r.host.Type("y");
    });
    EXPECT_TRUE(AbandonCommand(r.t));
    EXPECT_EQ(r.t.Window(n).FileName(), "C:\\NONAME.1");
    EXPECT_EQ(r.Cb(n).TextLength, 0);
    EXPECT_EQ(r.drive.Read("a.pas"), "a");
  }
}

TEST(WindowFiles, AbandonAnsweredNoAndClearKeepTheName) {
  FilesRig r;
  r.drive.Write("a.pas", "abc");
  int n = r.Open("a");
  r.host.Type("n");
  EXPECT_FALSE(AbandonCommand(r.t));
  EXPECT_EQ(r.Text(n), "abc");

  r.host.Then([&] {
    EXPECT_TRUE(r.Shows("Verify clear"));
    r.host.Type("y");
  });
  EXPECT_TRUE(ClearCommand(r.t));
  EXPECT_EQ(r.Cb(n).TextLength, 0);
  EXPECT_EQ(EngineFileName(r.Cb(n)), "C:\\A.PAS");
  EXPECT_NE(r.Cb(n).ModifiedFlag, 0);
  r.Edit("new");
  EXPECT_TRUE(SaveWindow(r.t, n));
  EXPECT_EQ(r.drive.Read("a.pas"), "new");
}

TEST(WindowFiles, SaveErrorAsksAgainUntilWrittenOrRefused) {
  for (bool retry : {true, false}) {
    FilesRig r;
    r.drive.Write("a.pas", "a");
    int n = r.Open("a");
    r.Edit("x");
    r.machine.dos.SetWriteLimit(0);  // a full disk
    r.host.Then([&] {
      EXPECT_TRUE(r.Shows("File save error.  Try again?"));
      if (retry) r.machine.dos.SetWriteLimit(std::nullopt);
      r.host.Type(retry ? "y" : "n");
    });
    EXPECT_EQ(SaveWindow(r.t, n), retry);
    EXPECT_EQ(r.drive.Read("a.pas"), retry ? "xa" : "a");
    EXPECT_EQ(r.Cb(n).ModifiedFlag != 0, !retry);
    EXPECT_FALSE(r.Shows("Saving"));
  }
}

TEST(WindowFiles, SaveAllModifiedFollowsEachWindowsSaveOption) {
  struct Case {
    uint8_t option;
    const char* answer;  // to " modified.  Save?"
    bool written;
  };
  const Case cases[] = {
      {kSaveAuto, "", true},
      {kSavePrompt, "y", true},
      {kSavePrompt, "n", false},
      {kSaveOff, "", false},
  };
  for (const Case& c : cases) {
    FilesRig r;
    int b = OpenAAndB(r);
    r.t.Window(b).SetSaveOption(c.option);
    r.Edit("x");
    SwitchToWindow(r.t, 1);
    if (*c.answer != 0) {
      r.host.Then([&] {
        EXPECT_TRUE(r.Shows("C:\\B.PAS modified.  Save?"));
        r.host.Type(c.answer);
      });
    }
    SaveAllModified(r.t, true);
    EXPECT_EQ(r.drive.Read("b.pas"), c.written ? "xb" : "b") << int{c.option} << c.answer;
    EXPECT_EQ(r.drive.Read("a.pas"), "a");
    EXPECT_EQ(r.t.Current(), 1);
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

TEST(WindowFiles, SaveAllWithNothingModifiedSaysSo) {
  FilesRig r;
  r.Open("a", true);
  r.host.Then([&] {
    EXPECT_TRUE(r.Shows("No files modified."));
    r.host.Keys({kKeyEsc});
  });
  SaveAllModified(r.t, true);
  EXPECT_TRUE(r.host.ScriptDone());
  SaveAllModified(r.t, false);  // no box: the script has no key for one
}

TEST(WindowFiles, SaveAllWritesEmsWindowsAndComesBackToTheCurrentOne) {
  FilesRig r(testing::kOneBufferHeap);
  r.drive.Write("a.pas", "a");
  r.drive.Write("b.pas", "b");
  r.drive.Write("c.pas", "c");
  r.Open("a");
  int b = r.Open("b");
  int c = r.Open("c");
  ASSERT_TRUE(IsEmsWindow(r.t, b));
  ASSERT_TRUE(IsEmsWindow(r.t, c));
  r.Edit("3");
  SwitchToWindow(r.t, b);
  r.Edit("2");
  SwitchToWindow(r.t, 1);
  r.Edit("1");
  SwitchToWindow(r.t, c);
  SaveAllModified(r.t, false);
  EXPECT_EQ(r.drive.Read("a.pas"), "1a");
  EXPECT_EQ(r.drive.Read("b.pas"), "2b");
  EXPECT_EQ(r.drive.Read("c.pas"), "3c");
  EXPECT_EQ(r.t.Current(), c);
  EXPECT_EQ(r.t.mappedEmsWindow, c);
  EXPECT_EQ(r.Text(c), "3c");
}

TEST(WindowFiles, WriteToAnotherFileKeepsTheWindowsNameAndItsChanges) {
  FilesRig r;
  r.drive.Write("a.pas", "a");
  int n = r.Open("a");
  r.Edit("x");
  r.host.Type("copy\r");
  r.host.Then([&] {
    EXPECT_TRUE(r.Shows("New file.  Create?"));
    r.host.Type("y");
  });
  WriteToFile(r.t);
  EXPECT_EQ(r.drive.Read("copy.pas"), "xa");
  EXPECT_EQ(r.drive.Read("a.pas"), "a");
  EXPECT_EQ(EngineFileName(r.Cb(n)), "C:\\A.PAS");
  EXPECT_EQ(r.t.Window(n).FileName(), "C:\\A.PAS");
  EXPECT_NE(r.Cb(n).ModifiedFlag, 0);
  // The window's own save still writes the file it was loaded from, not a variant that sorts first.
  r.drive.Write("A.PAS", "variant");
  EXPECT_TRUE(SaveWindow(r.t, n));
  EXPECT_EQ(r.drive.Read("a.pas"), "xa");
  EXPECT_EQ(r.drive.Read("A.PAS"), "variant");
}

TEST(WindowFiles, DirectoryReportsAMaskWithoutMatchesAndAsksAgain) {
  FilesRig r;
  r.drive.Write("prog.pas", "p");
  r.host.Type("*.xyz\r");
  r.host.Then([&] {
    EXPECT_TRUE(r.Shows("No matching files found"));
    r.host.Keys({kKeyEsc});
    r.host.Then([&] {
      EXPECT_TRUE(r.Shows("File mask: "));
      EXPECT_TRUE(r.Shows(" Edit file mask - press <Enter> for directory "));
      r.host.Keys({kKeyEnter});  // *.PAS
      r.host.Then([&] {
        EXPECT_TRUE(r.Shows("PROG.PAS"));
        r.host.Keys({kKeyEnter});  // picked, and ignored
        r.host.Then([&] {
          EXPECT_TRUE(r.Shows("File mask: "));
          r.host.Keys({kKeyEsc});
        });
      });
    });
  });
  ShowDirectory(r.t);
  EXPECT_TRUE(r.host.ScriptDone());
}

}  // namespace
}  // namespace korvan
