// The opening of the start-up windows: the restored setup, the one file asked for, the fresh
// NONAME fallback and the end when no buffer can be had.
#include <gtest/gtest.h>

#include "editor/key_tables.h"
#include "window_fixture.h"

namespace korvan::testing {
namespace {

TEST(OpenStartupWindows, RestoresTheOpenWindowsUpToWindowsToReopen) {
  struct Case {
    int reopen;
    std::string open;  // per window 1 to 4: o open, . closed
    int current;
  };
  const Case cases[] = {{2, "o.o.", 3}, {1, "o...", 1}, {5, "o.oo", 4}};
  for (const Case& c : cases) {
    WindowRig rig(4 * kDosBufferCost + 16384 + 8192, 0);
    WindowTable& t = *rig.t;
    for (int n : {1, 3, 4}) {
      t.Window(n).SetBufferKind(kDosBuffer);
      t.Window(n).SetFileName("C:\\OLD" + std::to_string(n) + ".PAS");
    }
    rig.settings.SetWindowsToReopen(static_cast<uint8_t>(c.reopen));
    rig.files = {"ONE.PAS", "THREE.PAS", "FOUR.PAS"};
    OpenStartupWindows(t, true);
    std::string open;
    for (int n = 1; n <= 4; ++n) open += IsOpen(t, n) ? 'o' : '.';
    EXPECT_EQ(open, c.open) << c.reopen;
    EXPECT_EQ(t.Current(), c.current) << c.reopen;
    EXPECT_EQ(t.Window(2).BufferKind(), kNoBuffer) << c.reopen;
    if (!IsOpen(t, 3)) {
      EXPECT_EQ(t.Window(3).FileName(), "") << c.reopen;
    }
    EXPECT_EQ(t.Window(1).FileName(), "C:\\ONE.PAS") << c.reopen;
    EXPECT_FALSE(t.startingUp);
  }
}

TEST(OpenStartupWindows, AsksForOneFileAndFallsBackToAFreshName) {
  struct Case {
    std::string answer;  // empty: Esc
    bool fresh;
    std::string name;
  };
  const Case cases[] = {{"PROG.PAS", false, "C:\\PROG.PAS"}, {"", true, "C:\\NONAME.1"}};
  for (const Case& c : cases) {
    WindowRig rig;
    rig.files = {c.answer};
    OpenStartupWindows(*rig.t, false);
    EXPECT_EQ(rig.lastLoadFresh, c.fresh) << c.answer;
    EXPECT_EQ(rig.t->Window(1).FileName(), c.name) << c.answer;
    EXPECT_EQ(rig.t->buffersOpen, 1) << c.answer;
    EXPECT_EQ(SlotKeys(rig.engine->keyTables.control, 46).back(), kQueuedReadBlock);
    // The status row shows the window number again, not the start-up notice.
    EXPECT_EQ(rig.machine->video.ReadChars(rig.ui->screenRows, 1, 25).find("Initializing"),
              std::string::npos);
  }
}

TEST(OpenStartupWindows, EndsTheProgramWhenNoBufferFits) {
  WindowRig rig(16384 + 8192, 0, false);
  rig.t->sizing.bufferLimit = 1;  // sized before the memory went
  rig.host.Keys({kEscKey});
  EXPECT_EQ(ExitCodeOf([&rig] { OpenStartupWindows(*rig.t, false); }), 0);
  EXPECT_EQ(rig.Message(), "Unable to allocate any edit buffers - aborting");
}

}  // namespace
}  // namespace korvan::testing
