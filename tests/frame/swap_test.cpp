/*
 * Runs a real child process while the program's arena is swapped out to EMS pages or to a disk
 * file, and checks that the arena comes back byte for byte. A test builds a Machine over a
 * temporary drive, reserves the place with PrepareSwap, runs the child with SwapExec and gives the
 * place back with ReleaseSwap or through the machine's exit steps. The EMS size handed to
 * TestConfig picks the route: with 1024 the image goes to EMS, with 0 or 64 to disk. Further tests
 * cover the choice of name, stale files, disk space and failures.
 */
#include "frame/swap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/dos_test_fixture.h"

namespace korvan {
namespace {

class Swap : public ::testing::Test {
 protected:
  TempDrive drive;
  HeadlessHost host;

  // Fills the whole arena with bytes of no pattern and keeps a copy.
  static std::vector<uint8_t> Scramble(Machine& m) {
    // The seed is fixed, so a failing run repeats with the same bytes.
    std::mt19937 random(7);
    for (uint32_t i = 0; i < m.heap.Size(); ++i) m.heap.Base()[i] = static_cast<uint8_t>(random());
    return std::vector<uint8_t>(m.heap.Base(), m.heap.Base() + m.heap.Size());
  }
  static bool Same(Machine& m, const std::vector<uint8_t>& copy) {
    return std::equal(copy.begin(), copy.end(), m.heap.Base());
  }
  static uint16_t FreePages(Machine& m) {
    uint16_t freePages = 0, total = 0;
    m.ems.PageCounts(freePages, total);
    return freePages;
  }
};

TEST_F(Swap, ToEmsRoundTripsTheArenaAndKeepsTheFrameMapping) {
  Machine m(host, TestConfig(drive, 1024));
  SwapFacility swap(m);
  // An EMS edit buffer is in the frame while the swap runs.
  uint16_t buffer = 0;
  ASSERT_EQ(m.ems.Allocate(4, buffer), kEmsOk);
  // All four pages must be mapped before the fill below, which covers the whole frame; the 0x5A
  // bytes then belong to the buffer and show later whether its mapping came back.
  for (uint8_t p = 0; p < 4; ++p) ASSERT_EQ(m.ems.Map(buffer, p, p), kEmsOk);
  std::memset(m.ems.Frame(), 0x5A, Ems::kFrameBytes);
  std::vector<uint8_t> copy = Scramble(m);
  uint16_t before = FreePages(m);

  ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  EXPECT_TRUE(swap.EmsHeld());
  EXPECT_EQ(swap.SwapSize(), m.heap.Size());
  // Rounds up to whole 16 KB pages: 40000 bytes would give 56383 / 16384 = 3 pages.
  EXPECT_EQ(FreePages(m), before - (m.heap.Size() + 16383) / 16384);
  EXPECT_FALSE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));  // held already

  EXPECT_EQ(swap.SwapExec("COMMAND.COM", "/c printf swapped"), kDosOk);
  EXPECT_TRUE(Same(m, copy));
  EXPECT_EQ(m.video.RowText(1).substr(0, 7), "swapped");
  EXPECT_EQ(m.ems.Frame()[0], 0x5A);
  EXPECT_EQ(m.ems.Frame()[Ems::kFrameBytes - 1], 0x5A);

  swap.ReleaseSwap();
  EXPECT_FALSE(swap.EmsHeld());
  EXPECT_EQ(FreePages(m), before);
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
}

TEST_F(Swap, EmsPagesAreTheSizeRoundedUp) {
  Machine m(host, TestConfig(drive, 1024));
  SwapFacility swap(m);
  uint16_t all = FreePages(m);
  for (uint32_t bytes : {3 * 16384u, 3 * 16384u + 1}) {
    // The first argument marks the end of the image, so an offset into the heap sets its size:
    // 49152 bytes take 3 pages, 49153 take 4.
    ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapLinear(bytes), "KORVAN.SWP"));
    EXPECT_EQ(all - FreePages(m), (bytes + 16383) / 16384) << bytes;
    // Without this the next round would be refused, since a swap would still be held.
    swap.ReleaseSwap();
  }
  EXPECT_FALSE(swap.PrepareSwap(m.memory.HeapLinear(0), "KORVAN.SWP"));  // nothing to swap
}

TEST_F(Swap, ToDiskRoundTripsTheArenaThroughAHiddenFile) {
  Machine m(host, TestConfig(drive, 0));
  SwapFacility swap(m);
  std::vector<uint8_t> copy = Scramble(m);
  ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  EXPECT_TRUE(swap.DiskHeld());
  uint8_t attributes = 0;
  EXPECT_EQ(m.dos.GetAttributes("KORVAN.SWP", attributes), kDosOk);
  EXPECT_EQ(attributes & (kDosHidden | kDosSystem), kDosHidden | kDosSystem);
  struct stat st;
  ASSERT_EQ(stat(drive.Path("korvan.swp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the program's memory, the buffers' text with it

  // The child sees the whole image in the file, after the header naming this process.
  EXPECT_EQ(swap.SwapExec("COMMAND.COM", "/c wc -c < korvan.swp; head -c 40 korvan.swp"), kDosOk);
  EXPECT_NE(m.video.ScreenText().find(std::to_string(m.heap.Size() + kSwapHeaderBytes)),
            std::string::npos);
  // The text before the number takes 23 of the 40 bytes the child prints, which leaves 17 for the
  // process id.
  EXPECT_NE(m.video.ScreenText().find("KORVAN swap of process " + std::to_string(getpid())),
            std::string::npos);
  EXPECT_TRUE(Same(m, copy));
  swap.ReleaseSwap();
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
}

// A user's own files at the swap file's names, in any case, are never written over nor deleted.
TEST_F(Swap, DiskSwapTakesTheFirstFreeNameAndLeavesTheUsersFilesAlone) {
  Machine m(host, TestConfig(drive, 0));
  SwapFacility swap(m);
  drive.Write("Korvan.swp", "mine\r\n");
  drive.Write("KORVAN.W01", "also mine");
  std::vector<uint8_t> copy = Scramble(m);
  ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  // Both files count as taken despite their case, which leaves W02 as the first free name.
  EXPECT_EQ(swap.SwapExec("COMMAND.COM", "/c wc -c < korvan.w02"), kDosOk);
  EXPECT_NE(m.video.ScreenText().find(std::to_string(m.heap.Size() + kSwapHeaderBytes)),
            std::string::npos);
  EXPECT_TRUE(Same(m, copy));
  swap.ReleaseSwap();
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"KORVAN.W01", "Korvan.swp"}));
  EXPECT_EQ(drive.Read("Korvan.swp"), "mine\r\n");
  EXPECT_EQ(drive.Read("KORVAN.W01"), "also mine");

  // With every name taken there is no swap, and nothing is touched.
  for (int i = 2; i <= 99; ++i)
    drive.Write("korvan.w" + std::to_string(i / 10) + std::to_string(i % 10), "x");
  EXPECT_FALSE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  EXPECT_FALSE(swap.DiskHeld());
  EXPECT_EQ(drive.Read("Korvan.swp"), "mine\r\n");
  // Korvan.swp, W01 and the 98 names from W02 to W99 make 100, so no file was added or lost.
  EXPECT_EQ(drive.List().size(), 100u);
}

// A swap file left by a run that was killed while a child ran goes at the next start; one of a
// process still running, and the user's own files at those names, stay.
TEST_F(Swap, StaleSwapFilesOfProcessesGoneAreRemoved) {
  pid_t gone = fork();
  // _exit skips the exit handlers and stream flushing inherited from the test process.
  if (gone == 0) _exit(0);
  // Until it is reaped, an ended child still holds its process id and could pass for a running
  // one.
  waitpid(gone, nullptr, 0);
  auto header = [](pid_t pid) {
    std::string h = "KORVAN swap of process " + std::to_string(pid);
    h.resize(kSwapHeaderBytes, ' ');
    return h + "image";
  };
  drive.Write("korvan.swp", header(gone));
  drive.Write("korvan.w01", header(getpid()));
  drive.Write("KORVAN.W02", "KORVAN swap of process");  // too short to be one
  // Comes after two files that stay, so the search must go on past them.
  drive.Write("korvan.w03", header(gone));
  Machine m(host, TestConfig(drive, 0));
  SwapFacility swap(m);
  swap.RemoveStaleSwapFiles("KORVAN.SWP");
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"KORVAN.W02", "korvan.w01"}));
}

TEST_F(Swap, DiskSwapNeedsMoreFreeSpaceThanTheImage) {
  Machine m(host, TestConfig(drive, 0));
  SwapFacility swap(m);
  // One sector of 16 bytes per cluster makes the free space equal to the image at most; one more
  // cluster tips it over. The count must fit in 16 bits.
  uint16_t clusters = static_cast<uint16_t>(m.heap.Size() / 16);
  m.dos.SetDiskFreeOverride(DosDiskFree{1, 16, clusters, 0xFFFF});
  EXPECT_FALSE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
  m.dos.SetDiskFreeOverride(DosDiskFree{1, 16, static_cast<uint16_t>(clusters + 1), 0xFFFF});
  EXPECT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "C:KORVAN.SWP"));
  swap.ReleaseSwap();
  EXPECT_FALSE(swap.PrepareSwap(m.memory.HeapTopLinear(), ""));
}

TEST_F(Swap, TooLittleEmsFallsBackToDisk) {
  Machine m(host, TestConfig(drive, 64));  // 4 pages: too few for the arena
  SwapFacility swap(m);
  ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  EXPECT_FALSE(swap.EmsHeld());
  EXPECT_TRUE(swap.DiskHeld());
  // The EMS attempt that fell short has kept none of the pages.
  EXPECT_EQ(FreePages(m), 4);
}

TEST_F(Swap, NothingHeldMeansTheChildDoesNotRun) {
  Machine m(host, TestConfig(drive, 0));
  SwapFacility swap(m);
  EXPECT_EQ(swap.SwapExec("COMMAND.COM", "/c touch ran"), 1);
  EXPECT_FALSE(drive.Exists("ran"));
}

TEST_F(Swap, ExecErrorsComeBackWithTheImageWhole) {
  Machine m(host, TestConfig(drive, 1024));
  SwapFacility swap(m);
  std::vector<uint8_t> copy = Scramble(m);
  ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  EXPECT_EQ(swap.SwapExec("NOSUCH.EXE", ""), kDosFileNotFound);
  EXPECT_TRUE(Same(m, copy));
}

TEST_F(Swap, SwapFileLostWhileTheChildRanEndsTheProgramWith254AndLeavesNothing) {
  Machine m(host, TestConfig(drive, 0));
  SwapFacility swap(m);
  ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
  int code = 0;
  try {
    // The shell's no-op with a redirection empties the swap file, so the image cannot be read back
    // and SwapExec must throw ProgramEnd. Without a throw, code stays 0 and the check below fails.
    swap.SwapExec("COMMAND.COM", "/c : > korvan.swp");
  } catch (const ProgramEnd& end) {
    code = end.exitCode;
  }
  EXPECT_EQ(code, 254);
  m.exitSteps.RunAll();
  EXPECT_FALSE(swap.DiskHeld());
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
}

// Covers both orders: with EMS the exit steps run while the facility lives, with disk it is
// destroyed first.
TEST_F(Swap, ExitStepReleasesWhatIsHeld) {
  Machine m(host, TestConfig(drive, 1024));
  uint16_t before = FreePages(m);
  {
    SwapFacility swap(m);
    ASSERT_TRUE(swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP"));
    m.exitSteps.RunAll();
    EXPECT_FALSE(swap.EmsHeld());
  }
  // By now the destructor has run after the exit steps, and the pages must not have been given
  // back twice.
  EXPECT_EQ(FreePages(m), before);
  Machine noEms(host, TestConfig(drive, 0));
  {
    SwapFacility swap(noEms);
    ASSERT_TRUE(swap.PrepareSwap(noEms.memory.HeapTopLinear(), "KORVAN.SWP"));
  }  // the facility ends before the exit steps run: they must still be safe
  noEms.exitSteps.RunAll();
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvan
