// The longest file name a buffer takes: its full name (drive, path, name and extension) fits the
// editor's 72-byte name area, 71 characters and the end byte. A longer one is refused where it
// is entered, before any file is read, created or written under a name cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/session_fixture.h"
#include "platform/string_helpers.h"

namespace korvan {
namespace {

using namespace testing;

constexpr KeyStroke kF3 = 0x3D00, kAltF = 0x2100;
constexpr char kDirectory[] = "sub";

// A name in C:\SUB whose full form "C:\SUB\NNN...N.PAS" has `length` characters.
std::string StemFor(size_t length, char letter) {
  return std::string(length - 11, letter);
}

void MakeDirectory(const TempDrive& drive) {
  std::filesystem::create_directory(drive.Path(kDirectory));
}

// Load (F3) and Open (F4) with a name typed with drive and path, or relative to C:\ without its
// extension.
TEST(FileNameLimits, AWindowTakesAFullNameOfUpTo71Characters) {
  struct Case {
    KeyStroke key;
    size_t length;
    bool exists;
    bool relative;
  };
  const std::vector<Case> cases = {
      {kF3, 71, true, false},  {kF3, 71, false, false}, {kF3, 72, true, false},
      {kF3, 72, false, false}, {kF3, 73, true, false},  {kF3, 76, true, false},
      {kF3, 76, false, false}, {kF3, 71, true, true},   {kF3, 72, true, true},
      {kF4, 71, true, false},  {kF4, 72, true, false},  {kF4, 72, false, true},
  };
  for (const Case& c : cases) {
    const std::string stem = StemFor(c.length, c.exists ? 'e' : 'n');
    SCOPED_TRACE(std::string(c.key == kF3 ? "load " : "open ") + std::to_string(c.length) +
                 (c.exists ? " existing" : " new") + (c.relative ? " relative" : ""));
    TempDrive drive;
    MakeDirectory(drive);
    const std::string host = std::string(kDirectory) + "/" + stem + ".pas";
    if (c.exists) drive.Write(host, "the text\r\n");
    const std::string typed = c.relative ? std::string(kDirectory) + "\\" + stem
                                         : "C:\\" + std::string(kDirectory) + "\\" + stem + ".PAS";
    Session s(drive);
    s.FirstStart("").Keys({kKeyEsc}).Keys({c.key}).Shows("File to edit: ").Step([&] {
      s.host().Keys({kCtrlY});
      s.host().Type(typed + "\r");
    });
    if (c.length > 71) {
      s.Shows("File name too long", {kKeyEsc})
          .Shows("File to edit: ", {kKeyEsc})
          .Expect(1, 43, "C:NONAME.1");
    } else {
      if (!c.exists) s.Shows("New file.  Create?", {KeyForChar('y')});
      s.Step([&] {
        EXPECT_EQ(s.Screen().find("Error accessing"), std::string::npos) << s.Screen();
        EXPECT_NE(s.Screen().find("C:" + UpperCase(stem.substr(0, 8))), std::string::npos)
            << s.Screen();
        if (c.exists) {
          EXPECT_NE(s.Screen().find("the text"), std::string::npos) << s.Screen();
        }
      });
    }
    s.Keys({kAltX}).Type("y");
    EXPECT_EQ(s.Run(), kExitNormal);
    EXPECT_EQ(drive.Exists(host), c.exists);
  }
}

// Writing the buffer (File, Write to) or its marked block (Ctrl-K W) to another file: written
// only when the name fits, 71 characters for the buffer, 63 for the engine's block file prompt
// and name.
TEST(FileNameLimits, WritingToAnotherFileTakesTheNamesThatFit) {
  constexpr KeyStroke kCtrlB = 0x3002, kK = 0x254B, kCtrlW = 0x1117;
  const std::vector<KeyStroke> writeTo = {kKeyEsc, kAltF, KeyForChar('w')};
  const std::vector<KeyStroke> writeBlock = {kKeyEsc, kCtrlK, kCtrlB, kKeyDown,
                                             kCtrlK,  kK,     kCtrlK, kCtrlW};
  struct Case {
    const char* what;
    const std::vector<KeyStroke>& keys;
    size_t length;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"write to", writeTo, 71, true},  {"write to", writeTo, 72, false},
      {"write to", writeTo, 76, false}, {"block", writeBlock, 63, true},
      {"block", writeBlock, 64, false}, {"block", writeBlock, 67, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.length));
    const std::string stem = StemFor(c.length, 'w');
    TempDrive drive;
    MakeDirectory(drive);
    drive.Write("prog.pas", "program p;\r\n");
    Session s(drive);
    s.FirstStart("prog.pas")
        .Step([&] {
          for (KeyStroke k : c.keys) s.host().Keys({k});
        })
        .Shows("File to write to: ", {kCtrlY})
        .Type("C:\\" + std::string(kDirectory) + "\\" + stem + ".PAS\r");
    if (c.fits) {
      s.Shows("New file.  Create?", {KeyForChar('y')});
    } else {
      s.Shows("File name too long", {kKeyEsc}).Shows("File to write to: ", {kKeyEsc});
    }
    s.Quit();
    EXPECT_EQ(s.Run(), kExitNormal);
    std::vector<std::string> names = drive.List(kDirectory);
    ASSERT_EQ(names.size(), c.fits ? 1u : 0u);
    if (c.fits) {
      EXPECT_EQ(names[0], stem + ".pas");
      EXPECT_EQ(drive.Read(std::string(kDirectory) + "/" + names[0]).substr(0, 10), "program p;");
    }
  }
}

}  // namespace
}  // namespace korvan
