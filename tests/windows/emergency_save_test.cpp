// Writing modified buffers beside their files when the program is ended from outside.
#include "windows/emergency_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/engine_interface.h"
#include "windows/files_rig.h"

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

}  // namespace
}  // namespace korvan
