// EngineLoad and EngineSave on a temporary drive C:, file names, backups, Linux line ends and
// saves that fail without losing the file.
#include "editor/engine_files.h"
#include "editor/full_file_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "editor_fixture.h"

namespace korvan {
namespace {

using EngineFiles = EditorTest;

// The string is built from TextRef with TextLength as its count, so NULs and 1Ah bytes inside the
// text are compared as well, and the zero that ends the buffer's text stays out.
std::string Body(const EditorTest& t) {
  return std::string(reinterpret_cast<const char*>(t.cb.TextRef), t.cb.TextLength);
}

// A file's bytes, its text as the engine holds it, and what a save after an edit run that changed
// nothing writes back.
struct EndingCase {
  const char* name;
  std::string file, text, saved;
};

TEST_F(EngineFiles, OnlyAnEndMarkEndsTheTextAndAFileIsWrittenBackEndingAsItEnded) {
  using namespace std::string_literals;
  // Lines of 10 bytes are added up to exactly 1000 bytes. Offset 1000 - 100 = 900 is the first x
  // of a line, so the 1Ah put there has 99 bytes of ordinary text after it and must load as a
  // character.
  std::string late;
  while (late.size() < 1000) late += "xxxxxxxx\r\n";
  late[late.size() - 100] = 0x1A;
  // The strings with an inner NUL need the s suffix: built from a plain literal they would stop at
  // the first NUL. Padding after an end mark is not kept: the six bytes ab, 1Ah, NUL, 1Ah, NUL
  // load as ab and are saved as ab with a single 1Ah.
  const EndingCase cases[] = {
      {"a final end mark", "a\r\nb\x1A", "a\r\nb", "a\r\nb\x1A"},
      {"CR LF lines without an end mark", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"no line end at all", "abc", "abc", "abc"},
      {"an empty file", "", "", ""},
      {"a 1Ah inside the text", "a\x1A\r\nb\r\n", "a\x1A\r\nb\r\n", "a\x1A\r\nb\r\n"},
      {"a 1Ah near the end with text after it", late, late, late},
      {"an end mark padded with NULs and 1Ahs", "ab\x1A\0\x1A\0"s, "ab", "ab\x1A"},
      {"NULs after the text and no end mark", "ab\0\0"s, "ab\0\0"s, "ab\0\0"s},
      {"a NUL before the end mark", "ab\0\x1A"s, "ab\0"s, "ab\0\x1A"s},
      {"LF lines with an end mark", "a\nb\n\x1A", "a\r\nb\r\n", "a\nb\n\x1A"},
  };
  for (const EndingCase& c : cases) {
    drive.Write("end.pas", c.file);
    ASSERT_EQ(EngineLoad(engine, cb, "end"), 0) << c.name;
    EXPECT_EQ(Body(*this), c.text) << c.name;
    EXPECT_EQ(cb.TextRef[cb.TextLength], 0) << c.name;
    // An edit run holding just the done command must not set ModifiedFlag, yet the save after it
    // still writes the file, so the ending is rebuilt from what the load noted.
    EngineReset(cb);
    EXPECT_EQ(Edit(""), kExitDone);
    EXPECT_EQ(cb.ModifiedFlag, 0) << c.name;
    ASSERT_EQ(EngineSave(engine, cb, false), 0) << c.name;
    EXPECT_EQ(drive.Read("end.pas"), c.saved) << c.name;
  }
}

TEST_F(EngineFiles, FileOfTextLimitBytesLoadsAndOneMoreIsTooLarge) {
  // Lines of 80 bytes are added while at least one byte of room stays after them; the last 1 to 80
  // bytes are then filled with x. The file is exactly TextLimit bytes long whatever that limit is.
  std::string full;
  while (full.size() + 80 < cb.TextLimit) full += std::string(78, 'x') + "\r\n";
  full += std::string(cb.TextLimit - full.size(), 'x');
  drive.Write("full.pas", full);
  EXPECT_EQ(EngineLoad(engine, cb, "FULL.PAS"), 0);
  EXPECT_EQ(cb.TextLength, cb.TextLimit);
  EngineReset(cb);
  EXPECT_EQ(EngineEdit(engine, cb, "\x0b\x04"), kExitDone);  // its sentinel fits
  drive.Write("big.pas", std::string(cb.TextLimit + 1, 'y'));
  EXPECT_EQ(EngineLoad(engine, cb, "BIG.PAS"), 2);
  // The refused load leaves the earlier text in the buffer. The length alone would not prove much,
  // so the first byte is checked too: x from FULL.PAS and not y from BIG.PAS. The file name,
  // however, is already the new one, so after result 2 name and text do not belong together.
  EXPECT_EQ(cb.TextLength, cb.TextLimit);
  EXPECT_EQ(cb.TextRef[0], 'x');
  EXPECT_EQ(EngineFileName(cb), "C:\\BIG.PAS");
}

TEST_F(EngineFiles, MissingFileGivesAnEmptyBufferWithItsName) {
  // The buffer holds text first, so the zero length below shows that the load emptied it. Result 1
  // stands for a file that is not there, and the name is still completed with drive, capitals and
  // .PAS.
  SetText("old text");
  EXPECT_EQ(EngineLoad(engine, cb, "new"), 1);
  EXPECT_EQ(cb.TextLength, 0);
  EXPECT_EQ(cb.TextRef[0], 0);
  EXPECT_EQ(EngineFileName(cb), "C:\\NEW.PAS");
}

TEST_F(EngineFiles, DosFileIsSavedWithItsEndMark) {
  drive.Write("dos.pas", "a\r\nb\r\n\x1A");
  ASSERT_EQ(EngineLoad(engine, cb, "dos"), 0);
  EngineReset(cb);
  Edit("x");
  EXPECT_EQ(cb.ModifiedFlag, 1);
  EXPECT_EQ(EngineSave(engine, cb, false), 0);
  EXPECT_EQ(cb.ModifiedFlag, 0);
  EXPECT_EQ(drive.Read("dos.pas"), "xa\r\nb\r\n\x1A");
}

TEST_F(EngineFiles, NewFileFollowsTheHostUnlessDosFilesAreAskedFor) {
  for (bool dos : {false, true}) {
    engine.dosNewFiles = dos;
    drive.Write("dos.pas", "a\r\nb\r\n");  // an existing file keeps its own way either way
    ASSERT_EQ(EngineLoad(engine, cb, "dos"), 0);
    EngineReset(cb);
    cb.CursorOffset = 0;
    Edit("x");
    ASSERT_EQ(EngineSave(engine, cb, false), 0);
    EXPECT_EQ(drive.Read("dos.pas"), "xa\r\nb\r\n") << dos;
    // The first pass saves fresh.pas, so it has to go before the second pass can load it as a new
    // file.
    std::filesystem::remove(drive.Path("fresh.pas"));
    EXPECT_EQ(EngineLoad(engine, cb, "fresh"), 1);
    EngineReset(cb);
    cb.CursorOffset = 0;
    // The Enter keys put CR LF into the buffer. On saving, the new file gets CR LF and a final 1Ah
    // when dosNewFiles is set, and bare LFs with no end mark otherwise.
    Edit("hi\rthere\r");
    EXPECT_EQ(EngineSave(engine, cb, true), 0);
    EXPECT_EQ(drive.Read("fresh.pas"), dos ? "hi\r\nthere\r\n\x1A" : "hi\nthere\n") << dos;
    // A backup was asked for, but a file saved for the first time has no old contents to keep.
    EXPECT_FALSE(drive.Exists("fresh.bak"));
  }
}

TEST_F(EngineFiles, LinuxFileComesBackByteForByte) {
  const std::string source = "program p;\n\tbegin\n  writeln('x');   \nend.\n\n";
  drive.Write("unix.pas", source);
  ASSERT_EQ(EngineLoad(engine, cb, "unix"), 0);
  EXPECT_EQ(Body(*this), "program p;\r\n\tbegin\r\n  writeln('x');   \r\nend.\r\n\r\n");
  EngineReset(cb);
  ASSERT_EQ(EngineSave(engine, cb, false), 0);
  EXPECT_EQ(drive.Read("unix.pas"), source);
  Edit("\x18\x18\x18\rnew");  // the lines walked over keep their trailing blanks
  ASSERT_EQ(EngineSave(engine, cb, false), 0);
  EXPECT_EQ(drive.Read("unix.pas"), "program p;\n\tbegin\n  writeln('x');   \n\nnewend.\n\n");
}

TEST_F(EngineFiles, LinuxFileEndingInALoneCrKeepsIt) {
  // The LFs are line ends here and became CR LF in the buffer. The last CR has no LF after it, so
  // turning line ends back must take out pairs and not single CRs, or the b would lose its CR.
  drive.Write("odd.pas", "a\nb\r");
  ASSERT_EQ(EngineLoad(engine, cb, "odd"), 0);
  EngineReset(cb);
  ASSERT_EQ(EngineSave(engine, cb, false), 0);
  EXPECT_EQ(drive.Read("odd.pas"), "a\nb\r");
}

// In a file with CR LF pairs only CR LF ends a line: a lone LF is a character of its line and
// stays as it is when another line is edited.
TEST_F(EngineFiles, MixedFileKeepsItsLoneLfs) {
  drive.Write("mixed.pas", "a\r\nb\nc\r\nd\n");
  ASSERT_EQ(EngineLoad(engine, cb, "mixed"), 0);
  EXPECT_EQ(Body(*this), "a\r\nb\nc\r\nd\n");
  EngineReset(cb);
  ASSERT_EQ(EngineSave(engine, cb, false), 0);
  EXPECT_EQ(drive.Read("mixed.pas"), "a\r\nb\nc\r\nd\n");
  Edit("x");
  ASSERT_EQ(EngineSave(engine, cb, false), 0);
  EXPECT_EQ(drive.Read("mixed.pas"), "xa\r\nb\nc\r\nd\n");
}

TEST_F(EngineFiles, BackupReplacesTheOldBackupAndKeepsNamesAndPermissions) {
  drive.Write("One.pas", "old\r\n");
  drive.Write("One.bak", "older\r\n");
  // Mode 0750 has execute bits, which a plainly created file does not get, so a save that makes a
  // new file without copying the mode shows up below.
  chmod(drive.Path("One.pas").c_str(), 0750);
  ASSERT_EQ(EngineLoad(engine, cb, "one"), 0);
  EngineReset(cb);
  Edit("new ");
  ASSERT_EQ(EngineSave(engine, cb, true), 0);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"One.bak", "One.pas"}));
  EXPECT_EQ(drive.Read("One.pas"), "new old\r\n");
  EXPECT_EQ(drive.Read("One.bak"), "old\r\n");
  struct stat st;
  ASSERT_EQ(stat(drive.Path("One.pas").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  // The save without a backup is checked separately, since it must carry the mode over as well.
  ASSERT_EQ(EngineSave(engine, cb, false), 0);
  ASSERT_EQ(stat(drive.Path("One.pas").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
}

TEST_F(EngineFiles, FailingWriteLeavesTheFileAsItWas) {
  drive.Write("keep.pas", "precious\r\n");
  ASSERT_EQ(EngineLoad(engine, cb, "keep"), 0);
  EngineReset(cb);
  Edit("lost ");
  // The new text is 15 bytes, 5 typed and 10 from the file, so a limit of 4 stops the write
  // partway.
  machine.dos.SetWriteLimit(4);  // the disk fills up during the write
  EXPECT_EQ(EngineSave(engine, cb, true), 2);
  EXPECT_EQ(drive.Read("keep.pas"), "precious\r\n");
  // Neither a half-written new file nor a backup may stay behind. ModifiedFlag stays set, so the
  // text still counts as unsaved and the second try can write it.
  EXPECT_EQ(drive.List(), std::vector<std::string>{"keep.pas"});
  EXPECT_EQ(cb.ModifiedFlag, 1);
  machine.dos.SetWriteLimit(std::nullopt);
  EXPECT_EQ(EngineSave(engine, cb, true), 0);
  EXPECT_EQ(drive.Read("keep.pas"), "lost precious\r\n");
}

TEST_F(EngineFiles, ReadOnlyFileIsNotReplaced) {
  drive.Write("ro.pas", "fixed\r\n");
  // The directory stays writable, and a host rename over the file would need no more than that.
  // The refusal with result 1 therefore has to come from the mode of the file itself.
  chmod(drive.Path("ro.pas").c_str(), 0444);
  ASSERT_EQ(EngineLoad(engine, cb, "ro"), 0);
  EngineReset(cb);
  Edit("x");
  EXPECT_EQ(EngineSave(engine, cb, false), 1);
  EXPECT_EQ(drive.Read("ro.pas"), "fixed\r\n");
  EXPECT_EQ(drive.List(), std::vector<std::string>{"ro.pas"});
}

TEST(EngineFileNames, BackupNames) {
  // What follows the last dot of the name is replaced, so A.B.C keeps its first dot. A dot in a
  // directory name does not count, and a name without an extension gets .BAK added.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\FOO.PAS", "C:\\FOO.BAK"},
      {"README", "README.BAK"},
      {"A.B.C", "A.B.BAK"},
      {"C:\\DIR.X\\FILE", "C:\\DIR.X\\FILE.BAK"},
  };
  for (auto [name, backup] : cases) EXPECT_EQ(BackupName(name), backup) << name;
}

TEST_F(EngineFiles, FullFileNames) {
  ASSERT_EQ(machine.dos.MakeDirectory("\\WORK"), 0);
  ASSERT_EQ(machine.dos.SetCurrentDirectory("\\WORK"), 0);
  // A plain name is put under the current directory, while one with a leading backslash goes to
  // the root. A name is cut at a blank and then gets no default extension: foo bar becomes FOO,
  // not FOO.PAS. Dots leading to the parent directory are kept unresolved.
  const std::pair<const char*, const char*> cases[] = {
      {"foo", "C:\\WORK\\FOO.PAS"},       {"b:\\x.txt", "B:\\X.TXT"},
      {"foo bar", "C:\\WORK\\FOO"},       {"\\top", "C:\\TOP.PAS"},
      {"sub\\x.y", "C:\\WORK\\SUB\\X.Y"}, {"..\\up", "C:\\WORK\\..\\UP.PAS"},
  };
  for (auto [name, full] : cases) EXPECT_EQ(FullFileName(machine.dos, name, ".PAS"), full) << name;
}

}  // namespace
}  // namespace korvan
