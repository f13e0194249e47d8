/*
 * Checks which host files a DOS search finds and under what names, first through the plain
 * functions that match wildcards and convert names, then through whole searches on a temporary
 * directory. A search is started by FindFirst, which sets up the DosFind record, and FindNext then
 * continues from that same record until there are no more files. The fixture's Names runs this
 * sequence to its end and collects the results in order, so the tests compare complete lists.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

TEST(DosWildcards, MatchNameAndExtensionSeparately) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.PAS", "PROG.PAS", true},
      {"*.PAS", "PROG.PA", false},
      {"*.PAS", "PROG", false},
      {"*", "README", true},
      {"*", "PROG.PAS", false},
      {"*.*", "README", true},
      {"*.*", "PROG.PAS", true},
      {"P?OG.*", "PROG.X", true},
      {"PROG?.PAS", "PROG.PAS", true},
      {"?.PAS", "AB.PAS", false},
      {"A*B.PAS", "AXYZ.PAS", true},
      {"*.P*", "X.PP", true},
      {"*.", "README", true},
      {"*.", "A.B", false},
      {"PROG.PAS", "PROG.PAS", true},
      {"*.GZ", "A.TAR.GZ", true},
      {"*.*", "..", true},
      {"*", ".", true},
      {"*.PAS", ".PAS", false},
      {"LONGNAME*.*", "LONGNAMES.TXT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosWildcardMatch(c.mask, c.name), c.match) << c.mask << " vs " << c.name;
  }
}

TEST(DosNames, HostNamesTakeCaseFromTheirSource) {
  struct Case {
    const char* dos;
    const char* source;
    const char* host;
  } cases[] = {
      {"ONE.BAK", "One.pas", "One.bak"},    {"PROG.BAK", "PROG.PAS", "PROG.BAK"},
      {"PROG.BAK", "prog.pas", "prog.bak"}, {"README.BAK", "README", "README.BAK"},
      {"TWO.PAS", "One.Pas", "Two.Pas"},    {"X.BAK", "makefile", "x.bak"},
  };
  // Name and extension are cased separately, so One.Pas makes TWO.PAS into Two.Pas. If the source
  // has no extension, its name decides for both.
  for (const Case& c : cases) EXPECT_EQ(HostNameLike(c.dos, c.source), c.host) << c.dos;
  EXPECT_EQ(HostNameForNew("NEW.PAS"), "new.pas");
  // The two UTF-8 bytes of é become the single code page 437 byte 0x82, which is not raised to a
  // capital. A host name with "?" in it has no DOS name, since DOS reads that as a wildcard.
  EXPECT_EQ(DosNameOfHost("caf\xc3\xa9.pas"), std::optional<std::string>("CAF\x82.PAS"));
  EXPECT_EQ(DosNameOfHost("a?b"), std::nullopt);
}

class DosFindTest : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessHost host;
  Machine m{host, TestConfig(drive)};
  Dos& dos = m.dos;

  // Every name a search reports, with "/" after directories, until it says 18.
  std::vector<std::string> Names(std::string_view mask, uint8_t attributes) {
    std::vector<std::string> names;
    DosFind find;
    uint16_t err = dos.FindFirst(mask, attributes, find);
    while (err == kDosOk) {
      names.push_back(find.found.name + ((find.found.attributes & kDosDirectory) ? "/" : ""));
      err = dos.FindNext(find);
    }
    EXPECT_EQ(err, kDosNoMoreFiles) << mask;
    EXPECT_EQ(dos.FindNext(find), kDosNoMoreFiles);  // and it stays exhausted
    return names;
  }
};

TEST_F(DosFindTest, WildcardsAndAttributeFilter) {
  drive.Write("prog.pas", "12345");
  drive.Write("PROG2.PAS", "");
  drive.Write("Unit.pas", "");
  drive.Write("README", "");
  drive.Write("notes.txt", "");
  drive.Write(".hidden.pas", "");
  std::filesystem::create_directory(drive.Path("lib.pas"));
  std::filesystem::create_directory(drive.Path("Tools"));
  using V = std::vector<std::string>;
  // Plain files are found whatever is asked; the attributes only add kinds. A directory needs
  // kDosDirectory, even when its name fits the mask, and a host name starting with a dot counts as
  // hidden.
  EXPECT_EQ(Names("*.PAS", 0), (V{"PROG.PAS", "PROG2.PAS", "UNIT.PAS"}));
  EXPECT_EQ(Names("*.pas", kDosDirectory), (V{"LIB.PAS/", "PROG.PAS", "PROG2.PAS", "UNIT.PAS"}));
  EXPECT_EQ(Names("*.PAS", kDosHidden), (V{".HIDDEN.PAS", "PROG.PAS", "PROG2.PAS", "UNIT.PAS"}));
  EXPECT_EQ(Names("*", kDosDirectory), (V{"README", "TOOLS/"}));
  EXPECT_EQ(Names("PROG?.PAS", 0), (V{"PROG.PAS", "PROG2.PAS"}));
  EXPECT_EQ(Names("README", 0), (V{"README"}));

  DosFind find;
  ASSERT_EQ(dos.FindFirst("C:\\PROG.PAS", 0, find), kDosOk);
  EXPECT_EQ(find.found.size, 5u);
  EXPECT_EQ(find.found.attributes, kDosArchive);
  // A DOS date keeps the years since 1980 above bit 9, so 40 stands for 2020.
  EXPECT_GE(find.found.date >> 9, 40);  // written after 2020
  // No match in an existing directory ends the search as usual; only a missing directory is a path
  // error.
  EXPECT_EQ(dos.FindFirst("*.XYZ", 0, find), kDosNoMoreFiles);
  EXPECT_EQ(dos.FindFirst("NODIR\\*.*", 0, find), kDosPathNotFound);
}

TEST_F(DosFindTest, SubdirectoriesListDotEntriesButTheRootDoesNot) {
  std::filesystem::create_directory(drive.Path("sub"));
  drive.Write("sub/a.pas", "");
  using V = std::vector<std::string>;
  // The dot entries are directories themselves, so they appear only when directories are asked
  // for.
  EXPECT_EQ(Names("SUB\\*.*", kDosDirectory), (V{"./", "../", "A.PAS"}));
  EXPECT_EQ(Names("SUB\\*.*", 0), (V{"A.PAS"}));
  EXPECT_EQ(Names("*.*", kDosDirectory), (V{"SUB/"}));
}

TEST_F(DosFindTest, HiddenSystemFileFromCreateIsFoundOnlyWhenAsked) {
  uint16_t h = 0;
  ASSERT_EQ(dos.Create("KORVAN.SWP", kDosHidden | kDosSystem, h), kDosOk);
  dos.Close(h);
  uint8_t a = 0;
  EXPECT_EQ(dos.GetAttributes("KORVAN.SWP", a), kDosOk);
  // The archive attribute is added by Create without being asked for.
  EXPECT_EQ(a, kDosHidden | kDosSystem | kDosArchive);
  EXPECT_EQ(Names("*.*", 0), std::vector<std::string>{});
  EXPECT_EQ(Names("*.*", kDosHidden | kDosSystem), std::vector<std::string>{"KORVAN.SWP"});
  // Clearing the attributes makes it a plain file again, which a search for nothing special then
  // finds.
  EXPECT_EQ(dos.SetAttributes("KORVAN.SWP", 0), kDosOk);
  EXPECT_EQ(Names("*.*", 0), std::vector<std::string>{"KORVAN.SWP"});
}

}  // namespace
}  // namespace korvan
