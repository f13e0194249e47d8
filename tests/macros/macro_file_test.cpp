// Macro files: the byte format written and read back against a fixture built from it, the
// failures that refuse a file or stop part way, merging, and the write through a new file.
#include "macros/macro_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "macro_file_bytes.h"
#include "macro_rig.h"
#include "macros/macro_file_format.h"

namespace korvan::testing {
namespace {

constexpr KeyStroke kF1 = 0x3B00;

// The expected bytes are put together from the format and not by WriteMacroFile, so an error made
// alike in writing and reading cannot hide.
const std::string kThreeMacros = kMacroSignature + MacroEntry(kF1, {0x1E61, 0x3062}, "first") +
                                 MacroEntry(0x1E01, {0x1C0D}, "") +
                                 MacroEntry(0x2D00, {0x2C7A, 0x2C7A, 0x2C7A}, "Z three");

TEST(MacroFile, WritesTheTableInSlotOrderByteForByteAndReadsItBack) {
  MacroRig rig;
  MacroTable& t = rig.macros.table;
  t.AddMacro(kF1, KeystrokeList(std::vector<KeyStroke>{0x1E61, 0x3062}), "first");
  t.AddMacro(0x1E01, KeystrokeList(std::vector<KeyStroke>{0x1C0D}), "");
  t.AddMacro(0x2D00, KeystrokeList(std::vector<KeyStroke>{0x2C7A, 0x2C7A, 0x2C7A}), "Z three");
  ASSERT_TRUE(WriteMacroFile(rig.machine.dos, t, "C:\\MINE.MAC"));
  EXPECT_EQ(rig.drive.Read("mine.mac"), kThreeMacros);
  EXPECT_EQ(rig.drive.List(), (std::vector<std::string>{"mine.mac"})) << "no new file left";

  // A second rig reads the fixture, so its table can hold nothing left over from the writing.
  MacroRig other;
  other.drive.Write("mine.mac", kThreeMacros);
  ASSERT_TRUE(ReadMacroFile(other.machine.dos, other.macros, "MINE.MAC", true));
  EXPECT_EQ(TableText(other.macros.table), TableText(t));
  // The exact text is checked as well, because the comparison above would also pass if both tables
  // were wrong in the same way.
  EXPECT_EQ(TableText(t), "3B00:ab(first) 1E01:\r() 2D00:zzz(Z three) ");
}

TEST(MacroFile, AMacroOf255KeystrokesTakes2NPlus7PlusLBytes) {
  MacroRig rig;
  std::vector<KeyStroke> keys(kMaxMacroKeys, 0x1E61);
  rig.macros.table.AddMacro(kF1, KeystrokeList(keys), "long");
  ASSERT_TRUE(WriteMacroFile(rig.machine.dos, rig.macros.table, "L.MAC"));
  EXPECT_EQ(rig.drive.Read("l.mac"), kMacroSignature + MacroEntry(kF1, keys, "long"));
  // The 7 is two bytes each for key, count and the FFFFh word, and one for the name length. With
  // the signature, 255 keystrokes and a name of four letters, the file has 4 + 510 + 7 + 4 = 525
  // bytes.
  EXPECT_EQ(rig.drive.Read("l.mac").size(), 4u + 2 * 255 + 7 + 4);
}

TEST(MacroFile, BadFilesFailAndKeepWhatWasReadBeforeTheBadEntry) {
  const std::string two =
      kMacroSignature + MacroEntry(kF1, {0x1E61}, "a") + MacroEntry(0x3C00, {0x3062}, "");
  // Key and count take 4 bytes and the two keystrokes 4 more, so the cut after 7 bytes falls
  // inside the second keystroke. In the case of 256 keystrokes, 514 bytes follow the count, so the
  // 512 needed for them are there and the data does not run short.
  const std::string third = MacroEntry(0x3D00, {0x2E63, 0x2E63}, "cc");
  // The signature is checked before the old macros go: a missing file or a wrong signature keeps
  // q, while a good signature empties the table even if a later entry fails. A bad entry is never
  // stored in part.
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    std::string table;  // after reading with replace over a table holding 4400:q()
  } cases[] = {
      {"only the signature", kMacroSignature, true, ""},
      {"no file", "", false, "4400:q() "},
      {"short signature", kMacroSignature.substr(0, 3), false, "4400:q() "},
      {"second signature word wrong", "\x87\x10\x01\x04" + MacroEntry(kF1, {0x1E61}, ""), false,
       "4400:q() "},
      {"cut in the third entry's keystrokes", two + third.substr(0, 7), false,
       "3B00:a(a) 3C00:b() "},
      {"cut in the third entry's name", two + third.substr(0, third.size() - 1), false,
       "3B00:a(a) 3C00:b() "},
      {"a count above 255",
       two + LittleEndianWord(0x3D00) + LittleEndianWord(256) + std::string(514, 'x'), false,
       "3B00:a(a) 3C00:b() "},
      {"a count of 0", two + MacroEntry(0x3D00, {}, ""), false, "3B00:a(a) 3C00:b() "},
      {"whole", two + third, true, "3B00:a(a) 3C00:b() 3D00:cc(cc) "},
  };
  for (const Case& c : cases) {
    MacroRig rig;
    rig.Bind(0x4400, "q");
    // Only the "no file" case has no bytes and expects failure, so there nothing is written and
    // the read meets a missing file.
    if (!c.bytes.empty() || c.read) rig.drive.Write("bad.mac", c.bytes);
    EXPECT_EQ(ReadMacroFile(rig.machine.dos, rig.macros, "BAD.MAC", true), c.read) << c.what;
    EXPECT_EQ(TableText(rig.macros.table), c.table) << c.what;
  }
}

TEST(MacroFile, MergeReplacesTheMacroOfTheSameKeyInItsSlot) {
  MacroRig rig;
  rig.Bind(0x3C00, "x");
  rig.Bind(kF1, "old");
  rig.drive.Write("m.mac", kMacroSignature + MacroEntry(kF1, {0x3177}, "file") +
                               MacroEntry(0x3E00, {0x1E61}, ""));
  // The last argument is false for a merge, so x stays in the first slot, F1 changes in the second
  // and 3E00 is added after them.
  ASSERT_TRUE(ReadMacroFile(rig.machine.dos, rig.macros, "M.MAC", false));
  EXPECT_EQ(TableText(rig.macros.table), "3C00:x() 3B00:w(file) 3E00:a() ");
}

TEST(MacroFile, AFailedWriteKeepsTheOldFileWhole) {
  MacroRig rig;
  rig.Bind(kF1, "new");
  rig.drive.Write("keep.mac", kThreeMacros);
  ASSERT_EQ(chmod(rig.drive.Path("keep.mac").c_str(), 0444), 0);
  EXPECT_FALSE(WriteMacroFile(rig.machine.dos, rig.macros.table, "KEEP.MAC"));
  EXPECT_EQ(rig.drive.Read("keep.mac"), kThreeMacros);
  // The listing shows that a failed write leaves no partly written new file beside the old one.
  EXPECT_EQ(rig.drive.List(), (std::vector<std::string>{"keep.mac"}));
  // A directory that does not exist has to give the same plain false as a file that cannot be
  // replaced.
  EXPECT_FALSE(WriteMacroFile(rig.machine.dos, rig.macros.table, "NODIR\\X.MAC"));
}

}  // namespace
}  // namespace korvan::testing
