/*
 * Drives PickFromList with scripted keys on a headless machine and checks the index it returns and
 * what it draws. The rig holds the machine, layout and colours, and its Run queues the keys before
 * the picker starts to read. The drawing test looks at the screen from inside the call, in
 * callbacks the host runs between keys, because the list is gone once the call returns.
 */
#include "platform/pick_list.h"

#include <gtest/gtest.h>

#include "platform/headless_host.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace korvan {
namespace {

struct PickRig {
  HeadlessHost host;
  Machine machine{host, [] {
                    MachineConfig c;
                    c.printerSpooler = "none";
                    return c;
                  }()};
  // Twelve items in five columns, two rows shown: I0..I4 and I5..I9 at first.
  PickListLayout layout{3, 11, 6, 61, 5, FrameStyle::kSingle, " Items "};
  PickListColors colors{0x30, 0x3F, 0x3E, 0x0F};
  int Run(std::initializer_list<KeyStroke> keys, int initial = 0) {
    host.Keys(keys);
    return PickFromList(
        machine.video, machine.keyboard, machine.heap, layout, colors, 12,
        [](int i) { return "I" + std::to_string(i); }, initial);
  }
};

TEST(PickList, Navigation) {
  struct Case {
    std::initializer_list<KeyStroke> keys;
    int initial, result;
  };
  // With five items to a row and two rows to a page, Down adds 5 and PgDn adds 10. The last row
  // holds only 10 and 11, so Down from 7 aims at 12 and lands on 11. An initial index of 99 is
  // brought back to 11.
  const Case cases[] = {
      {{kKeyRight, kKeyRight, kKeyEnter}, 0, 2},
      {{kKeyLeft, kKeyEnter}, 0, 0},
      {{kKeyDown, kKeyDown, kKeyEnter}, 0, 10},
      {{kKeyDown, kKeyEnter}, 10, 10},  // no row below
      {{kKeyDown, kKeyEnter}, 7, 11},   // the short last row: its last item
      {{kKeyEnd, kKeyUp, kKeyEnter}, 0, 6},
      {{kKeyEnd, kKeyHome, kKeyEnter}, 0, 0},
      {{kKeyPgDn, kKeyEnter}, 0, 10},
      {{kKeyPgUp, kKeyEnter}, 11, 1},
      {{0x1E61, kKeyEsc}, 3, kPickEscaped},
      {{kKeyEnter}, 99, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    PickRig r;
    EXPECT_EQ(r.Run(c.keys, c.initial), c.result);
    EXPECT_TRUE(r.host.ScriptDone());
  }
}

TEST(PickList, DrawsColumnsScrollsAndPutsTheScreenBack) {
  PickRig r;
  std::string before = r.machine.video.ScreenText();
  r.host.Then([&] {
    VideoMemory& v = r.machine.video;
    EXPECT_EQ(v.ReadChars(3, 11, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4");
    EXPECT_NE(v.ReadChars(3, 11, 51).find(" Items "), std::string::npos);
    // The inside runs from column 12 to 60: 49 cells over five columns give 9 each, which puts the
    // text of I1 at column 22.
    EXPECT_EQ(v.ReadChars(4, 12, 21), " I0       I1       I2");  // nine-cell columns
    EXPECT_EQ(v.ReadChars(5, 12, 4), " I5 ");
    EXPECT_EQ(v.At(4, 12).attr, 0x0F);  // the current item
    EXPECT_EQ(v.At(4, 22).attr, 0x30);
    r.host.Keys({kKeyDown, kKeyDown});
    r.host.Then([&] {
      EXPECT_EQ(v.ReadChars(4, 12, 4), " I5 ");
      EXPECT_EQ(v.ReadChars(5, 12, 4), " I10");
      // I11 ends the list, so the third column of this row must be blank.
      EXPECT_EQ(v.ReadChars(5, 32, 4), "    ");
      EXPECT_EQ(v.At(5, 12).attr, 0x0F);
      r.host.Keys({kKeyEsc});
    });
  });
  PickFromList(r.machine.video, r.machine.keyboard, r.machine.heap, r.layout, r.colors, 12,
               [](int i) { return "I" + std::to_string(i); });
  EXPECT_EQ(r.machine.video.ScreenText(), before);
}

}  // namespace
}  // namespace korvan
