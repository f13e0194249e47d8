// The private message file of a compile: only this run's user may enter its directory, a file an
// earlier compile left is gone before the next one, a file without the signature gives nothing,
// and the directory goes with the run.
#include "compiler/build_message_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

const std::string kMessage = "Warning\t3\t4\tP.PAS\t4035\tMixing\n";

TEST(BuildMessageFile, EachCompileReadsOnlyWhatItWrote) {
  TempDrive drive, temporary;
  HeadlessHost host;
  MachineConfig config = TestConfig(drive);
  config.temporaryDirectory = temporary.Root();
  Machine m{host, config};
  std::string directory;
  {
    BuildMessageFile place(m);
    EXPECT_EQ(place.Take().list.size(), 0u) << "before any compile";
    const std::string file = place.Prepare();
    ASSERT_FALSE(file.empty());
    directory = std::filesystem::path(file).parent_path().string();
    EXPECT_EQ(directory.rfind(temporary.Root() + "/", 0), 0u) << file;
    struct stat st;
    ASSERT_EQ(stat(directory.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    struct Case {
      const char* what;
      std::string text;
      size_t messages;
    } cases[] = {
        {"the stand-in's file", std::string(kBuildMessageSignature) + kMessage, 1},
        {"a file without the signature", kMessage, 0},
        {"no file", "", 0},
    };
    for (const Case& c : cases) {
      ASSERT_EQ(place.Prepare(), file);
      if (!c.text.empty()) std::ofstream(file, std::ios::binary) << c.text;
      BuildMessages got = place.Take();
      EXPECT_EQ(got.list.size(), c.messages) << c.what;
      EXPECT_FALSE(std::filesystem::exists(file)) << c.what << ": read once and gone";
    }

    // A compile whose file was never read (it ended before): the next compile starts without it.
    std::ofstream(place.Prepare(), std::ios::binary)
        << std::string(kBuildMessageSignature) << kMessage;
    EXPECT_FALSE(std::filesystem::exists(place.Prepare()));
    EXPECT_EQ(place.Take().list.size(), 0u);
    // Nor is a file that came after the compile was read taken for the next one's.
    std::ofstream(file, std::ios::binary) << std::string(kBuildMessageSignature) << kMessage;
    EXPECT_EQ(place.Take().list.size(), 0u);
    std::ofstream(file, std::ios::binary) << std::string(kBuildMessageSignature) << kMessage;
    std::ofstream(directory + "/.tpc-msg-AbC123", std::ios::binary) << "half";
  }
  EXPECT_FALSE(std::filesystem::exists(directory)) << "gone with the run";

  // Nowhere to make the directory: no file is named and nothing is read.
  config.temporaryDirectory = drive.Path("missing");
  Machine nowhere{host, config};
  BuildMessageFile none(nowhere);
  EXPECT_EQ(none.Prepare(), "");
  EXPECT_EQ(none.Take().list.size(), 0u);
}

}  // namespace
}  // namespace korvan
