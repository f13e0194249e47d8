/*
 * Tests the directory list by itself and then the file name prompt that opens it. The prompt
 * completes and checks what is typed, and goes to the list for a mask or a directory; a refusal or
 * failure shows a notice and asks again. Each scenario runs on a fresh temporary drive, with keys
 * and check steps queued before the call that blocks on them. A step may queue further steps from
 * inside itself, which then run on the screen its own keys lead to.
 */
#include "ui/file_name_entry.h"

#include <filesystem>

#include "platform/directory_list.h"
#include "platform/dos_test_fixture.h"
#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::HeapFiller;
using testing::ReferenceScreen;
using testing::TrimmedScreen;
using testing::UiRig;

// Drive C: with two Pascal sources, a text file and a subdirectory with one more source.
struct DriveRig {
  DriveRig() : rig(UiRig::Config(VideoAdapter::kVga, drive.Root())) {
    drive.Write("prog.pas", "begin end.");
    drive.Write("unit1.pas", "unit unit1;");
    drive.Write("notes.txt", "x");
    std::filesystem::create_directory(drive.Path("src"));
    drive.Write("src/a.pas", "");
  }
  std::string Screen() const { return rig.machine.video.ScreenText(); }
  // Searches the whole screen, so a text that could also stand in another box needs enough around
  // it to be told apart.
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }

  // Must stay declared ahead of rig: members are constructed in declaration order, and rig's
  // configuration takes drive.Root(). It is also destroyed after rig, so the directory outlasts
  // its user.
  TempDrive drive;
  UiRig rig;
};

// The three flags are, in order, whether a new file is allowed, whether to ask before creating it,
// and whether the list includes directories. With nothing offered the prompt starts with *.PAS.
FileNameRequest EditRequest(std::string_view offered = {}) {
  return {2, "File to edit: ", kFileNameTitle, offered, true, true, true};
}

// The default attributes bring subdirectories into the list, which the navigation test depends on.
// With top at 4 the frame starts on row 4 and the entries on row 5.
DirectoryListRequest ListRequest(std::string mask, uint8_t attributes = 0x30) {
  DirectoryListRequest r;
  r.mask = std::move(mask);
  r.attributes = attributes;
  r.top = 4;
  r.colors = {54, 54, 52, 99, 54, 99};
  return r;
}

TEST(DirectoryList, ShowsFilesThenDirectoriesAndChooses) {
  DriveRig d;
  d.rig.host.Then([&] {
    EXPECT_EQ(TrimmedScreen(d.rig.machine.video), ReferenceScreen("directory_list.txt"));
    EXPECT_EQ(d.rig.AttrAt(5, 2), 99);   // the current entry
    EXPECT_EQ(d.rig.AttrAt(5, 18), 54);  // the next one
    EXPECT_EQ(d.rig.AttrAt(4, 1), 54);
    // The entries are PROG.PAS, UNIT1.PAS and SRC\, so one Right reaches the second. The list
    // returns a full path in capitals, although the mask had no directory.
    d.rig.host.Keys({kKeyRight, kKeyEnter});
  });
  DirectoryListResult result = DirectoryList(d.rig.machine, ListRequest("*.PAS"));
  EXPECT_EQ(result.outcome, kListChosen);
  EXPECT_EQ(result.name, "C:\\UNIT1.PAS");
}

TEST(DirectoryList, EntersSubdirectoriesAndGoesUp) {
  DriveRig d;
  // SRC\ is the last entry; in it, A.PAS comes first and ..\ after it.
  d.rig.host.Keys({kKeyEnd, kKeyEnter});
  d.rig.host.Then([&] {
    EXPECT_TRUE(d.Shows(" C:\\SRC\\*.PAS "));
    EXPECT_TRUE(d.Shows(" A.PAS"));
    d.rig.host.Keys({kKeyRight, kKeyEnter});
    d.rig.host.Then([&] {
      EXPECT_TRUE(d.Shows(" C:\\*.PAS "));
      d.rig.host.Keys({kKeyEnter});
    });
  });
  EXPECT_EQ(DirectoryList(d.rig.machine, ListRequest("*.PAS")).name, "C:\\PROG.PAS");
}

TEST(DirectoryList, Outcomes) {
  struct Case {
    std::string mask;
    uint8_t attributes;
    int outcome;
    std::string name;
  };
  // None of these queues a key, so each must be settled without showing a list that waits. A full
  // name that exists counts as chosen at once; one that does not is a new file, while an unmatched
  // mask is no match.
  const std::vector<Case> cases = {
      {"C:\\NOPE\\*.PAS", 0x30, kListPathNotFound, ""},
      {"*.XYZ", 0x20, kListNoMatch, ""},
      {"NEW.PAS", 0x30, kListNewFile, ""},
      {"prog.pas", 0x30, kListChosen, "C:\\PROG.PAS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    DriveRig d;
    DirectoryListResult result = DirectoryList(d.rig.machine, ListRequest(c.mask, c.attributes));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.name, c.name);
  }
  DriveRig d;
  d.rig.host.Keys({kKeyEsc});
  DirectoryListResult escaped = DirectoryList(d.rig.machine, ListRequest("*.*"));
  // Esc has no outcome of its own: it is reported as chosen with an empty name, so a caller has to
  // test the name before using it.
  EXPECT_EQ(escaped.outcome, kListChosen);
  EXPECT_EQ(escaped.name, "");
  HeapFiller full(d.rig.machine.heap);
  EXPECT_EQ(DirectoryList(d.rig.machine, ListRequest("*.*")).outcome, kListNoMemory);
}

TEST(FileNameEntry, ExistingNameWithoutExtensionNeedsNoList) {
  DriveRig d;
  d.rig.host.Type("prog\r");
  // A typed name comes back without drive or directory, unlike one chosen from the list, which
  // would be C:\PROG.PAS.
  EXPECT_EQ(FileNameEntry(d.rig.ui, EditRequest()), "PROG.PAS");
  EXPECT_TRUE(d.rig.host.ScriptDone());
}

TEST(FileNameEntry, NewFileAskedAndRefusedStartsAgainWithTheOfferedName) {
  DriveRig d;
  d.rig.host.Type("fresh\r");
  d.rig.host.Then([&] {
    EXPECT_TRUE(d.Shows("New file.  Create?"));
    d.rig.host.Type("n");
    d.rig.host.Then([&] {
      // After the refusal the prompt holds the offered name again and not the FRESH just typed.
      EXPECT_TRUE(d.Shows("File to edit: OLD.PAS"));
      // The typed name replaces the offered text, and the y after Enter answers the second create
      // question.
      d.rig.host.Type("fresh\ry");
    });
  });
  EXPECT_EQ(FileNameEntry(d.rig.ui, EditRequest("OLD.PAS")), "FRESH.PAS");
}

TEST(FileNameEntry, NewFileWithoutAsking) {
  DriveRig d;
  // An extension that was typed is kept; .PAS is added just to a name without one. No y follows,
  // so a create question would leave the call without its answer.
  d.rig.host.Type("c:\\fresh.txt\r");
  FileNameRequest request = EditRequest();
  request.askBeforeCreating = false;
  EXPECT_EQ(FileNameEntry(d.rig.ui, request), "C:\\FRESH.TXT");
}

TEST(FileNameEntry, EnterOnTheOfferedMaskShowsTheList) {
  DriveRig d;
  d.rig.host.Type("\r");
  d.rig.host.Then([&] {
    EXPECT_TRUE(d.Shows(" C:\\*.PAS "));
    // Directories are listed whatever the mask, while NOTES.TXT is left out because it does not
    // match *.PAS.
    EXPECT_TRUE(d.Shows("SRC\\"));
    EXPECT_FALSE(d.Shows("NOTES"));
    d.rig.host.Keys({kKeyEnter});
  });
  EXPECT_EQ(FileNameEntry(d.rig.ui, EditRequest()), "C:\\PROG.PAS");
}

TEST(FileNameEntry, DirectoryNameListsAllItsFiles) {
  // With or without the backslash or the drive, a directory name becomes the mask *.* inside it,
  // replacing the offered *.PAS.
  for (std::string typed : {"src", "src\\", "C:\\SRC"}) {
    SCOPED_TRACE(typed);
    DriveRig d;
    d.rig.host.Type(typed + "\r");
    d.rig.host.Then([&] {
      EXPECT_TRUE(d.Shows("SRC\\*.* "));
      d.rig.host.Keys({kKeyEnter});
    });
    EXPECT_EQ(FileNameEntry(d.rig.ui, EditRequest()), "C:\\SRC\\A.PAS");
  }
}

TEST(FileNameEntry, FailuresAreShownAndAskedAgain) {
  struct Case {
    std::string typed;
    bool allowNew, listDirectories;
    std::string notice;
  };
  // Each row reaches a different notice: a mask without matches, a missing file where new ones are
  // not allowed, and a directory that does not exist.
  const std::vector<Case> cases = {
      {"*.xyz", true, false, "No matching files found"},
      {"missing.pas", false, true, "Cannot be a new file"},
      {"nodir\\*.pas", true, true, "Path not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    DriveRig d;
    FileNameRequest request = {14,    "File to read: ", kFileNameTitle, "*.PAS", c.allowNew,
                               false, c.listDirectories};
    d.rig.host.Type(c.typed + "\r");
    d.rig.host.Then([&] {
      EXPECT_TRUE(d.Shows(c.notice));
      // This Esc clears the notice; the one in the inner step leaves the prompt, which makes the
      // call return an empty name.
      d.rig.host.Keys({kKeyEsc});
      d.rig.host.Then([&] {
        EXPECT_TRUE(d.Shows("File to read: *.PAS"));
        d.rig.host.Keys({kKeyEsc});
      });
    });
    EXPECT_EQ(FileNameEntry(d.rig.ui, request), "");
    EXPECT_TRUE(d.rig.host.ScriptDone());
  }
}

// A caller that keeps names shorter than the entry's own 76 characters has them refused before
// they are returned: typed for an existing file or a new one, or chosen from the list.
TEST(FileNameEntry, ANameTheCallerCannotKeepIsRefusedAndAskedAgain) {
  struct Case {
    const char* what;
    std::string typed;
    std::vector<KeyStroke> listKeys;  // in the list, when it comes
  };
  const std::vector<Case> cases = {
      {"an existing file", "unit1.pas\r", {}},
      {"a new file", "newer.pas\r", {}},
      {"chosen in the list", "\r", {kKeyRight, kKeyEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriveRig d;
    FileNameRequest request = EditRequest();
    std::vector<std::string> asked;
    // C:\PROG.PAS (11 characters) is kept; C:\UNIT1.PAS and C:\NEWER.PAS are not.
    request.tooLong = [&](std::string_view name) {
      // Returning true refuses the name. It arrives in the form that would be returned, so
      // PROG.PAS is accepted both as typed and with its path.
      asked.emplace_back(name);
      return name != "PROG.PAS" && name != "C:\\PROG.PAS";
    };
    d.rig.host.Type(c.typed);
    for (KeyStroke k : c.listKeys) d.rig.host.Keys({k});
    d.rig.host.Then([&] {
      EXPECT_TRUE(d.Shows("File name too long")) << d.Screen();
      // The length is checked before the create question, so nobody is asked to create a file
      // whose name is then refused.
      EXPECT_FALSE(d.Shows("New file.  Create?"));
      d.rig.host.Keys({kKeyEsc});
      d.rig.host.Then([&] {
        EXPECT_TRUE(d.Shows("File to edit: *.PAS"));
        d.rig.host.Type("prog\r");
      });
    });
    EXPECT_EQ(FileNameEntry(d.rig.ui, request), "PROG.PAS");
    EXPECT_TRUE(d.rig.host.ScriptDone());
    // One call for the refused name and one for PROG.PAS. More would mean the same name was
    // checked twice, fewer that a name was returned unchecked.
    ASSERT_EQ(asked.size(), 2u);
    // The first five typed letters in capitals identify the refused name, UNIT1 or NEWER. For the
    // list case, Right has moved from PROG.PAS to UNIT1.PAS.
    EXPECT_NE(asked[0].find(c.listKeys.empty() ? UpperCase(c.typed.substr(0, 5)) : "UNIT1"),
              std::string::npos)
        << asked[0];
  }
}

TEST(FileNameEntry, EscInTheListAsksAgainAndNoMemoryIsReported) {
  DriveRig d;
  d.rig.host.Type("\r");
  d.rig.host.Keys({kKeyEsc});
  d.rig.host.Then([&] {
    EXPECT_TRUE(d.Shows("File to edit: *.PAS"));
    d.rig.host.Keys({kKeyEsc});
  });
  EXPECT_EQ(FileNameEntry(d.rig.ui, EditRequest()), "");

  // No heap for the list: the prompt box reports its own missing copy first.
  HeapFiller full(d.rig.machine.heap);
  // With the heap full the prompt box cannot save what it covers, so its notice takes a key each
  // time the prompt opens, before any typing reaches the field.
  d.rig.host.Keys({kKeyEsc});  // the status-line notice of the prompt box
  d.rig.host.Type("\r");
  d.rig.host.Then([&] {
    EXPECT_TRUE(d.Shows("Insufficent memory"));
    d.rig.host.Keys({kKeyEsc});
    d.rig.host.Keys({kKeyEsc});  // the prompt box's notice again
    d.rig.host.Keys({kKeyEsc});  // and Esc in the prompt
  });
  EXPECT_EQ(FileNameEntry(d.rig.ui, EditRequest()), "");
}

}  // namespace
}  // namespace korvan
