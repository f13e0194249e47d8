// Writing modified buffers beside their files when the program is ended from outside.
#include "windows/emergency_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/engine_interface.h"
#include "platform/child_drives.h"
#include "windows/files_rig.h"
#include "windows/window_files.h"

namespace korvan {
namespace {

using testing::FilesRig;

TEST(EmergencySave, ModifiedBuffersGetTheirSavFilesAndOriginalsStayUntouched) {
  FilesRig r(testing::kOneBufferHeap);
  r.drive.Write("prog.pas", "begin\r\nend.\r\n");
  r.drive.Write("same.pas", "same");
  r.drive.Write("unix.txt", "one\ntwo\n");
  r.drive.Write("readme", "r");
  int prog = r.Open("prog");
  int same = r.Open("same");
  int unix = r.Open("unix.txt");
  int readme = r.Open("readme.");
  ASSERT_FALSE(IsEmsWindow(r.t, prog));
  ASSERT_TRUE(IsEmsWindow(r.t, unix));
  r.Edit("x");  // README, mapped
  SwitchToWindow(r.t, unix);
  r.Edit("y");  // its pages leave the frame when the next EMS window is current
  SwitchToWindow(r.t, prog);
  r.Edit("z");
  SwitchToWindow(r.t, readme);
  ASSERT_NE(r.t.mappedEmsWindow, unix);

  std::vector<std::string> written = EmergencySave(r.t);
  EXPECT_EQ(written, (std::vector<std::string>{"C:\\PROG.SAV", "C:\\UNIX.SAV", "C:\\README.SAV"}));
  EXPECT_EQ(r.drive.Read("prog.sav"), "zbegin\r\nend.\r\n");
  EXPECT_EQ(r.drive.Read("unix.sav"), "yone\ntwo\n");  // Linux line ends stay so
  EXPECT_EQ(r.drive.Read("readme.sav"), "xr");
  EXPECT_EQ(r.drive.Read("prog.pas"), "begin\r\nend.\r\n");
  EXPECT_EQ(r.drive.Read("unix.txt"), "one\ntwo\n");
  EXPECT_FALSE(r.drive.Exists("same.sav"));
  EXPECT_FALSE(r.drive.Exists("prog.bak"));
  // The buffers keep their names and their changes, and the frame shows the window it showed.
  for (int n : {prog, unix, readme}) {
    EXPECT_NE(r.Cb(n).ModifiedFlag, 0) << n;
    EXPECT_EQ(EngineFileName(r.Cb(n)), r.t.Window(n).FileName()) << n;
  }
  EXPECT_EQ(r.Cb(same).ModifiedFlag, 0);
  EXPECT_EQ(r.t.mappedEmsWindow, readme);
}

TEST(EmergencySave, NeverWritesOverAnOpenFileOrAnotherSave) {
  FilesRig r;
  r.drive.Write("prog.pas", "p");
  r.drive.Write("prog.inc", "i");
  r.drive.Write("prog.sav", "s");
  for (const char* name : {"prog.pas", "prog.inc", "prog.sav"}) {
    r.Open(name);
    r.Edit("+");
  }
  EXPECT_EQ(EmergencySave(r.t),
            (std::vector<std::string>{"C:\\PROG.S01", "C:\\PROG.S02", "C:\\PROG.S03"}));
  EXPECT_EQ(r.drive.Read("prog.sav"), "s");
  EXPECT_EQ(r.drive.Read("prog.s01"), "+p");
  EXPECT_EQ(r.drive.Read("prog.s02"), "+i");
  EXPECT_EQ(r.drive.Read("prog.s03"), "+s");
}

// With nothing on the start drive to take a buffer (its directory is gone), the save goes to the
// home directory, else to a private directory under the temporary one; where nothing can take
// it, the buffer is named as unwritten.
TEST(EmergencySave, OffTheDriveWhenTheDriveTakesNothing) {
  TempDrive away;
  std::filesystem::create_directory(away.Path("home"));
  std::filesystem::create_directory(away.Path("tmp"));
  for (const char* where : {"home", "tmp", "nowhere"}) {
    SCOPED_TRACE(where);
    const std::string place = where;
    FilesRig r(kDefaultHeapBytes, 1024, [&](MachineConfig& c) {
      if (place == "home") c.homeDirectory = away.Path("home");
      c.temporaryDirectory = place == "nowhere" ? away.Path("gone") : away.Path("tmp");
    });
    r.drive.Write("prog.pas", "text");
    r.Open("prog.pas");
    r.Edit("+");
    std::filesystem::remove_all(r.drive.Root());
    std::vector<std::string> unwritten;
    std::vector<std::string> written = EmergencySave(r.t, &unwritten);
    if (place == "nowhere") {
      EXPECT_TRUE(written.empty());
      EXPECT_EQ(unwritten, std::vector<std::string>{"C:\\PROG.PAS"});
      continue;
    }
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(unwritten.empty());
    std::string dir = away.Path("home");
    if (place == "tmp") {
      std::vector<std::string> made = away.List("tmp");
      ASSERT_EQ(made.size(), 1u);
      dir = away.Path("tmp/" + made[0]);
      struct stat st;
      ASSERT_EQ(stat(dir.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    std::string host;
    ASSERT_TRUE(DosToHostPath(r.machine.dos.Drives(), written[0], host)) << written[0];
    EXPECT_EQ(host, dir + "/prog.sav");
    std::ifstream in(dir + "/prog.sav", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "+text");
  }
}

// A save holds the text of its file, so no one may read it who may not read the file.
TEST(EmergencySave, ASaveIsAsPrivateAsItsFile) {
  FilesRig r;
  const std::pair<const char*, mode_t> files[] = {{"secret.pas", 0600}, {"shared.pas", 0640}};
  for (auto [name, mode] : files) {
    r.drive.Write(name, "text");
    ASSERT_EQ(chmod(r.drive.Path(name).c_str(), mode), 0);
    r.Open(name);
    r.Edit("+");
  }
  EXPECT_EQ(EmergencySave(r.t), (std::vector<std::string>{"C:\\SECRET.SAV", "C:\\SHARED.SAV"}));
  for (auto [name, mode] : files) {
    std::string save = std::string(name).replace(std::string(name).size() - 3, 3, "sav");
    struct stat st;
    ASSERT_EQ(stat(r.drive.Path(save).c_str(), &st), 0) << save;
    EXPECT_EQ(st.st_mode & 07777, mode) << save;
    EXPECT_EQ(r.drive.Read(save), "+text");
  }
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

using testing::FilesRig;

// What is on disk before: the names of files ("name") and directories ("name/").
TEST(EmergencySave, NeverWritesOverWhatIsOnDisk) {
  struct Case {
    const char* what;
    std::vector<std::string> onDisk;
    const char* buffer;
    const char* written;
    bool numberedTaken = false;  // NAME.S01 to NAME.S99 beside the buffer's file exist too
  } cases[] = {
      {"a .SAV of another case", {"PROG.SAV"}, "prog.pas", "C:\\PROG.S01"},
      {"a directory", {"prog.sav/", "Prog.S01"}, "prog.pas", "C:\\PROG.S02"},
      {"a file without extension", {"readme.sav"}, "readme.", "C:\\README.S01"},
      {"a device name", {}, "prn.pas", "C:\\NONAME.SAV"},
      {"every name beside it taken",
       {"sub/", "sub/prog.sav"},
       "sub\\prog.pas",
       "C:\\PROG.SAV",
       true},
  };
  for (const Case& c : cases) {
    FilesRig r;
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& name : c.onDisk) {
      if (name.back() == '/') {
        std::filesystem::create_directory(r.drive.Path(name));
      } else {
        r.drive.Write(name, "old " + name);
        before.emplace_back(name, "old " + name);
      }
    }
    for (int i = 1; c.numberedTaken && i <= 99; ++i) {
      r.drive.Write("sub/prog.s" + std::to_string(100 + i).substr(1), "old");
    }
    r.Open(c.buffer, true);
    r.Edit("new");
    EXPECT_EQ(EmergencySave(r.t), std::vector<std::string>{c.written}) << c.what;
    for (const auto& [name, text] : before) EXPECT_EQ(r.drive.Read(name), text) << c.what;
    std::string hostName = std::string(c.written).substr(3);
    for (char& ch : hostName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // A new file's text, written the host's way: no end mark.
    EXPECT_EQ(r.drive.Read(hostName), "new") << c.what;
    EXPECT_FALSE(r.drive.Exists("korvan.prn")) << c.what << ": nothing printed";
  }
}

TEST(EmergencySave, NonameBuffersGetDistinctNames) {
  FilesRig r;
  for (const char* text : {"one", "two"}) {
    r.Open(NewNonameName(r.t), true);
    r.Edit(text);
  }
  EXPECT_EQ(EmergencySave(r.t), (std::vector<std::string>{"C:\\NONAME.SAV", "C:\\NONAME.S01"}));
  EXPECT_EQ(r.drive.Read("noname.sav"), "one");
  EXPECT_EQ(r.drive.Read("noname.s01"), "two");
}

}  // namespace
}  // namespace korvan
