/*
 * Runs the DOS file services against a temporary host directory that serves as drive C:, and
 * checks both sides: the DOS error code returned and the names and bytes left on the host. Tests
 * plant host files through the drive object, act on them by DOS names through the machine's Dos
 * object, and read the result back from either side. Each test gets a fresh directory and machine,
 * so current drive, open handles and attributes do not carry over. The last test builds its
 * machine from settings instead, to check further drive letters.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

class DosFiles : public ::testing::Test {
 protected:
  // The order of these members matters: the machine is built from the host and the drive, and dos
  // refers into the machine, so each must come after what it uses.
  TempDrive drive;
  HeadlessHost host;
  Machine m{host, TestConfig(drive)};
  Dos& dos = m.dos;

  // Failure to open comes back as a text that no test file holds, so a comparison fails with a
  // readable message. The 7-byte buffer makes longer texts take several reads: "program p;" comes
  // as 7 bytes, then 3, then 0, which ends the loop.
  std::string ReadAll(std::string_view name) {
    uint16_t h = 0;
    if (dos.Open(name, DosOpenMode::kRead, h) != kDosOk) return "<cannot open>";
    std::string text;
    char buf[7];
    uint16_t got = 0;
    while (dos.Read(h, buf, sizeof buf, got) == kDosOk && got > 0) text.append(buf, got);
    dos.Close(h);
    return text;
  }
  // Returns the first error. A write that reports success but takes fewer bytes counts as a write
  // fault; this also catches a text too long for the 16-bit length, as 65536 bytes would be passed
  // as 0.
  uint16_t WriteFile(std::string_view name, std::string_view text) {
    uint16_t h = 0;
    if (uint16_t err = dos.Create(name, 0, h)) return err;
    uint16_t done = 0;
    uint16_t err = dos.Write(h, text.data(), static_cast<uint16_t>(text.size()), done);
    dos.Close(h);
    return err ? err : done == text.size() ? kDosOk : kDosWriteFault;
  }
};

TEST_F(DosFiles, LooksUpNamesWithoutRegardToCase) {
  std::filesystem::create_directory(drive.Path("Src"));
  drive.Write("Src/Prog.Pas", "program p;");
  for (const char* name :
       {"C:\\SRC\\PROG.PAS", "src\\prog.pas", "\\Src\\PROG.pas", "C:/src/PROG.PAS",
        "SRC\\.\\PROG.PAS", "SRC\\..\\SRC\\PROG.PAS", "SRC\\PROG.PAS."}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadAll(name), "program p;");
  }
  // A missing last part is "file not found"; a missing directory, a file used as a directory or an
  // unknown drive is "path not found". A directory opened as a file is there, but denied.
  uint16_t h = 0;
  EXPECT_EQ(dos.Open("SRC\\NONE.PAS", DosOpenMode::kRead, h), kDosFileNotFound);
  EXPECT_EQ(dos.Open("NOWHERE\\PROG.PAS", DosOpenMode::kRead, h), kDosPathNotFound);
  EXPECT_EQ(dos.Open("SRC\\PROG.PAS\\X", DosOpenMode::kRead, h), kDosPathNotFound);
  EXPECT_EQ(dos.Open("Q:\\PROG.PAS", DosOpenMode::kRead, h), kDosPathNotFound);
  EXPECT_EQ(dos.Open("SRC", DosOpenMode::kRead, h), kDosAccessDenied);
}

TEST_F(DosFiles, NewFilesAreLowerCaseAndRewrittenFilesKeepTheirHostName) {
  EXPECT_EQ(WriteFile("NEW.PAS", "a"), kDosOk);
  drive.Write("One.pas", "old");
  EXPECT_EQ(WriteFile("ONE.PAS", "new text"), kDosOk);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"One.pas", "new.pas"}));
  EXPECT_EQ(drive.Read("One.pas"), "new text");
}

TEST_F(DosFiles, BackupThenSaveKeepsTheCaseOfTheFile) {
  drive.Write("One.pas", "version 1");
  drive.Write("One.bak", "version 0");
  // What saving with a backup does: delete the old backup, rename, create.
  EXPECT_EQ(dos.Delete("ONE.BAK"), kDosOk);
  EXPECT_EQ(dos.Rename("C:\\ONE.PAS", "C:\\ONE.BAK"), kDosOk);
  // No One.pas is left at this point, and a plain new file would be called one.pas; the save must
  // still bring back the capital.
  EXPECT_EQ(WriteFile("C:\\ONE.PAS", "version 2"), kDosOk);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"One.bak", "One.pas"}));
  EXPECT_EQ(drive.Read("One.bak"), "version 1");
  EXPECT_EQ(drive.Read("One.pas"), "version 2");
}

// Name and extension follow the source separately: Main.PAS renamed to TOOL.BAK becomes Tool.BAK.
// README has no extension to copy from, and its new one comes out in capitals.
TEST_F(DosFiles, RenameTakesCaseFromTheSourceAndRefusesAnExistingName) {
  drive.Write("README", "r");
  drive.Write("Main.PAS", "m");
  drive.Write("other.pas", "o");
  EXPECT_EQ(dos.Rename("MAIN.PAS", "OTHER.PAS"), kDosAccessDenied);
  EXPECT_EQ(dos.Rename("MAIN.PAS", "TOOL.BAK"), kDosOk);
  EXPECT_EQ(dos.Rename("README", "README.TXT"), kDosOk);
  EXPECT_EQ(dos.Rename("NONE.PAS", "X.PAS"), kDosFileNotFound);
  EXPECT_EQ(dos.Rename("OTHER.PAS", "NODIR\\X.PAS"), kDosPathNotFound);
  EXPECT_EQ(dos.Rename("OTHER.PAS", "Z:\\X.PAS"), kDosNotSameDevice);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"README.TXT", "Tool.BAK", "other.pas"}));
  EXPECT_EQ(drive.Read("other.pas"), "o");
}

TEST_F(DosFiles, ReadOnlyFilesDenyWritingAndDeleting) {
  EXPECT_EQ(WriteFile("LOCKED.TXT", "keep"), kDosOk);
  EXPECT_EQ(dos.SetAttributes("LOCKED.TXT", kDosReadOnly), kDosOk);
  uint8_t a = 0;
  EXPECT_EQ(dos.GetAttributes("locked.txt", a), kDosOk);
  EXPECT_EQ(a, kDosReadOnly);
  uint16_t h = 0;
  EXPECT_EQ(dos.Open("LOCKED.TXT", DosOpenMode::kWrite, h), kDosAccessDenied);
  EXPECT_EQ(dos.Open("LOCKED.TXT", DosOpenMode::kReadWrite, h), kDosAccessDenied);
  EXPECT_EQ(dos.Create("LOCKED.TXT", 0, h), kDosAccessDenied);
  EXPECT_EQ(dos.Delete("LOCKED.TXT"), kDosAccessDenied);
  EXPECT_EQ(ReadAll("LOCKED.TXT"), "keep");
  // Setting the archive attribute alone drops the read-only one, so the delete refused above now
  // succeeds.
  EXPECT_EQ(dos.SetAttributes("LOCKED.TXT", kDosArchive), kDosOk);
  EXPECT_EQ(dos.Delete("LOCKED.TXT"), kDosOk);
  EXPECT_FALSE(drive.Exists("locked.txt"));
  EXPECT_EQ(dos.GetAttributes("LOCKED.TXT", a), kDosFileNotFound);
  EXPECT_EQ(dos.Delete("LOCKED.TXT"), kDosFileNotFound);
}

// Opening a pipe that has no writer could block for good, and /dev/zero never reaches an end, so
// both must be refused at open. The second is a symbolic link: what it points to decides, not the
// link.
TEST_F(DosFiles, PipesAndHostDevicesAreNotOpenedAsFiles) {
  ASSERT_EQ(mkfifo(drive.Path("pipe.pas").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", drive.Path("zero.pas").c_str()), 0);
  uint16_t h = 0;
  for (const char* name : {"PIPE.PAS", "ZERO.PAS"}) {
    EXPECT_EQ(dos.Open(name, DosOpenMode::kRead, h), kDosAccessDenied) << name;
  }
}

TEST_F(DosFiles, HandlesReadWriteSeekDuplicateAndRunOut) {
  uint16_t h = 0;
  ASSERT_EQ(dos.Create("DATA.BIN", 0, h), kDosOk);
  // Handles 0 to 4 are DOS's standard ones, so the first free handle is 5.
  EXPECT_GE(h, 5);
  uint16_t done = 0;
  EXPECT_EQ(dos.Write(h, "hello world", 11, done), kDosOk);
  EXPECT_EQ(done, 11);
  uint32_t pos = 0;
  EXPECT_EQ(dos.Seek(h, DosSeekFrom::kStart, 6, pos), kDosOk);
  EXPECT_EQ(pos, 6u);
  uint16_t twin = 0;
  ASSERT_EQ(dos.Duplicate(h, twin), kDosOk);
  EXPECT_NE(twin, h);
  EXPECT_EQ(dos.Write(twin, "WORLD", 5, done), kDosOk);
  EXPECT_EQ(dos.Seek(h, DosSeekFrom::kCurrent, 0, pos), kDosOk);
  EXPECT_EQ(pos, 11u);  // the duplicate shares the position
  EXPECT_EQ(dos.Close(twin), kDosOk);
  // The file is 11 bytes long, so 5 back from the end is position 6. The empty write cuts there
  // and leaves "hello "; seeking 100 back from 6 would land before the start and fails.
  EXPECT_EQ(dos.Seek(h, DosSeekFrom::kEnd, -5, pos), kDosOk);
  EXPECT_EQ(dos.Write(h, "", 0, done), kDosOk);  // cuts the file here
  EXPECT_EQ(dos.Seek(h, DosSeekFrom::kCurrent, -100, pos), kDosSeekError);
  EXPECT_EQ(dos.Close(h), kDosOk);
  EXPECT_EQ(dos.Close(h), kDosInvalidHandle);
  EXPECT_EQ(drive.Read("data.bin"), "hello ");

  ASSERT_EQ(dos.Open("DATA.BIN", DosOpenMode::kRead, h), kDosOk);
  EXPECT_EQ(dos.Write(h, "x", 1, done), kDosAccessDenied);
  // The list starts with the handle already open, so its final size is every handle beyond the
  // five standard ones. The count is exact only because the earlier handles were closed.
  std::vector<uint16_t> open{h};
  uint16_t more = 0;
  uint16_t err = kDosOk;
  while ((err = dos.Open("DATA.BIN", DosOpenMode::kRead, more)) == kDosOk) open.push_back(more);
  EXPECT_EQ(err, kDosTooManyOpenFiles);
  EXPECT_EQ(open.size(), static_cast<size_t>(Dos::kMaxHandles - 5));
  for (uint16_t o : open) dos.Close(o);
}

TEST_F(DosFiles, DotDotNeverClimbsAboveTheRoot) {
  std::filesystem::create_directory(drive.Path("sub"));
  drive.Write("top.txt", "top");
  EXPECT_EQ(ReadAll("..\\..\\TOP.TXT"), "top");
  EXPECT_EQ(ReadAll("C:\\..\\SUB\\..\\..\\TOP.TXT"), "top");
  EXPECT_EQ(dos.SetCurrentDirectory("SUB"), kDosOk);
  EXPECT_EQ(ReadAll("..\\..\\..\\TOP.TXT"), "top");
  std::string full;
  // The full path is made for a file that does not exist, in capitals, with the surplus ".." steps
  // dropped at the root.
  EXPECT_EQ(dos.FullPath("..\\..\\x.pas", full), kDosOk);
  EXPECT_EQ(full, "C:\\X.PAS");
  EXPECT_EQ(dos.SetCurrentDirectory("..\\.."), kDosOk);
  // The root is reported as an empty string, without a backslash; the "?" shows that the call
  // really wrote it.
  std::string cwd = "?";
  EXPECT_EQ(dos.CurrentDirectory(0, cwd), kDosOk);
  EXPECT_EQ(cwd, "");
}

// Besides forbidden characters and wildcards, the list has names with nothing to create: an empty
// one, dots alone and a bare drive. The empty listing afterwards shows that no refused call left a
// file behind.
TEST_F(DosFiles, RefusesNamesWithCharactersDosRefuses) {
  uint16_t h = 0;
  for (const char* name : {"A+B.PAS", "A|B", "X<Y", "A\"B", "W*.PAS", "Q?.PAS", "A;B", "A=B", "[A]",
                           "A,B", "", "...", "C:"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos.Create(name, 0, h), kDosPathNotFound);
  }
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
  // A host name DOS cannot hold is not reachable at all.
  drive.Write("a:b", "x");
  // The search skips the host file, and to DOS the name A:B means file B on drive A:, so neither
  // way leads to it.
  uint8_t a = 0;
  DosFind find;
  EXPECT_EQ(dos.FindFirst("*.*", 0, find), kDosNoMoreFiles);
  EXPECT_EQ(dos.GetAttributes("A:B", a), kDosPathNotFound);
}

// Two numberings meet here: the current drive counts from 0, so C: is 2 and Z: is 25, while the
// directory call counts from 1, so C: is 3, with 0 for the current drive.
TEST_F(DosFiles, CurrentDriveAndDirectory) {
  std::filesystem::create_directories(drive.Path("Work/Deep"));
  drive.Write("Work/Deep/f.pas", "f");
  EXPECT_EQ(dos.CurrentDrive(), 2);
  EXPECT_EQ(dos.SetCurrentDirectory("\\WORK\\DEEP"), kDosOk);
  std::string cwd;
  EXPECT_EQ(dos.CurrentDirectory(3, cwd), kDosOk);
  EXPECT_EQ(cwd, "WORK\\DEEP");
  EXPECT_EQ(ReadAll("F.PAS"), "f");
  EXPECT_EQ(dos.SetCurrentDirectory("F.PAS"), kDosPathNotFound);
  EXPECT_EQ(dos.SetCurrentDirectory("NONE"), kDosPathNotFound);
  std::string hostDir;
  EXPECT_EQ(dos.CurrentHostDirectory(hostDir), kDosOk);
  EXPECT_EQ(hostDir, drive.Path("Work/Deep"));
  // The return value is 26 whether or not the drive exists, so only asking for the current drive
  // afterwards tells if the change took place.
  EXPECT_EQ(dos.SetCurrentDrive(25), 26);
  EXPECT_EQ(dos.CurrentDrive(), 25);
  EXPECT_EQ(dos.SetCurrentDrive(16), 26);  // no Q: drive: nothing changes
  EXPECT_EQ(dos.CurrentDrive(), 25);
  EXPECT_EQ(dos.CurrentDirectory(17, cwd), kDosInvalidDrive);
  // Drive 0 now means Z:, which is at its root, although C: was left in WORK\DEEP.
  EXPECT_EQ(dos.CurrentDirectory(0, cwd), kDosOk);
  EXPECT_EQ(cwd, "");
  // Z: is the host's root: the drive C: file is reachable through it.
  std::string viaZ = "Z:" + DosUpper(drive.Path("Work/Deep/f.pas"));
  for (char& c : viaZ)
    if (c == '/') c = '\\';
  EXPECT_EQ(ReadAll(viaZ), "f");
}

TEST_F(DosFiles, DevicesAndThePrinterHandle) {
  uint16_t h = 0;
  EXPECT_EQ(dos.Open("EMMXXXX0", DosOpenMode::kReadWrite, h), kDosOk);
  EXPECT_EQ(dos.Close(h), kDosOk);
  uint16_t done = 0;
  EXPECT_EQ(dos.Write(kDosStdPrn, "line\r\n", 6, done), kDosOk);
  EXPECT_EQ(done, 6);
  EXPECT_EQ(drive.Read("korvan.prn"), "line\r\n");
  EXPECT_EQ(dos.Open("NUL", DosOpenMode::kWrite, h), kDosOk);
  EXPECT_EQ(dos.Write(h, "gone", 4, done), kDosOk);
  EXPECT_EQ(done, 4);
  dos.Close(h);

  // A host file of a device's name is the file, for reading and for a save.
  drive.Write("con.pas", "console?");
  drive.Write("nul.dat", "null?");
  // The host file decides: con.pas exists and so is a file, while CON.TXT has none and stays the
  // device, whatever its extension.
  EXPECT_FALSE(dos.IsDeviceName("CON.PAS"));
  EXPECT_TRUE(dos.IsDeviceName("CON.TXT"));
  EXPECT_EQ(ReadAll("CON.PAS"), "console?");
  EXPECT_EQ(ReadAll("nul.dat"), "null?");
  uint16_t error = 0;
  const uint8_t saved[] = {'s', 'a', 'v', 'e', 'd'};
  EXPECT_EQ(dos.SaveWhole("NUL.DAT", saved, false, error), DosSaveStep::kDone);
  EXPECT_EQ(drive.Read("nul.dat"), "saved");

  TempDrive other;
  HeadlessHost host2;
  Machine noEms(host2, TestConfig(other, 0));
  EXPECT_EQ(noEms.dos.Open("EMMXXXX0", DosOpenMode::kReadWrite, h), kDosFileNotFound);
}

TEST_F(DosFiles, FreeSpaceFromTheHostOrInjected) {
  DosDiskFree free;
  ASSERT_EQ(dos.DiskFree(0, free), kDosOk);
  EXPECT_EQ(free.bytesPerSector, 512);
  EXPECT_GE(free.totalClusters, free.freeClusters);
  EXPECT_GT(free.FreeBytes(), 0u);
  // Free bytes are the product of the first three numbers, 2 * 512 * 100 = 102400; the total of
  // 1000 clusters plays no part.
  dos.SetDiskFreeOverride(DosDiskFree{2, 512, 100, 1000});
  ASSERT_EQ(dos.DiskFree(3, free), kDosOk);
  EXPECT_EQ(free.FreeBytes(), 102400u);
  EXPECT_EQ(dos.DiskFree(17, free), kDosInvalidDrive);
}

TEST(DosDrivesConfig, ExtraDrivesComeFromSettings) {
  TempDrive c, d;
  d.Write("Lib.pas", "unit lib;");
  std::string error;
  // The function stands in for the environment: D: is the one setting it knows, and null means not
  // set, so E: does not exist below.
  auto config = ReadMachineConfig(error, [&](const char* name) -> const char* {
    if (std::string_view(name) == "KORVAN_DRIVE_D") return d.Root().c_str();
    return nullptr;
  });
  ASSERT_TRUE(config) << error;
  config->startDirectory = c.Root();
  config->printerSpooler = "none";
  HeadlessHost host;
  Machine m(host, *config);
  uint16_t h = 0;
  ASSERT_EQ(m.dos.Open("D:\\LIB.PAS", DosOpenMode::kRead, h), kDosOk);
  m.dos.Close(h);
  EXPECT_EQ(m.dos.Open("E:\\LIB.PAS", DosOpenMode::kRead, h), kDosPathNotFound);
  // The drive letters decide, even where both directories lie on one host file system.
  EXPECT_EQ(m.dos.Rename("D:\\LIB.PAS", "C:\\LIB.PAS"), kDosNotSameDevice);

  // A drive directory must be absolute and must exist. One bad drive rejects the whole
  // configuration, and the error names the setting to blame.
  for (const char* bad : {"relative/dir", "/no/such/dir"}) {
    auto rejected = ReadMachineConfig(error, [&](const char* name) -> const char* {
      return std::string_view(name) == "KORVAN_DRIVE_Q" ? bad : nullptr;
    });
    EXPECT_FALSE(rejected) << bad;
    EXPECT_NE(error.find("KORVAN_DRIVE_Q"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvan
