/*
 * Shows the about box on a color and on a monochrome screen and checks its look, the blank screen
 * it leaves and the keys it takes.
 */
#include "help/about_box.h"

#include <gtest/gtest.h>

#include "help/reference_screen.h"
#include "platform/key_codes.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::ExpectHelpScreen;
using testing::UiRig;

TEST(AboutBox, ShowsUntilAKeyIsPressedWhileItIsUp) {
  for (bool color : {true, false}) {
    SCOPED_TRACE(color);
    UiRig rig(color ? VideoAdapter::kVga : VideoAdapter::kMonochrome);
    rig.machine.keyboard.Push(0x1E61);  // typed while the program loaded
    // Esc is queued before the box opens, yet the callback must find the box up: keys typed
    // earlier do not close it.
    rig.machine.keyboard.Push(kKeyEsc);
    rig.host.Then([&] {
      ExpectHelpScreen(rig.machine.video, "about_box.txt");
      EXPECT_EQ(rig.AttrAt(10, 30), rig.ui.Color(kMessageBorderColor));
      EXPECT_EQ(rig.AttrAt(13, 40), rig.ui.Color(kNormalMessageColor));
      // Plain numbers also catch a change in the color table, which the comparison above would
      // follow.
      EXPECT_EQ(rig.AttrAt(13, 40), color ? 90 : 112);
    });
    rig.host.Keys({kKeyEnter, 0x1F73});
    AboutBox(rig.ui);
    std::string cleared;
    for (int row = 1; row <= 25; ++row) cleared += std::string(80, ' ') + "\n";
    EXPECT_EQ(rig.machine.video.ScreenText(), cleared);
    EXPECT_EQ(rig.AttrAt(13, 40), rig.ui.Color(kNormalBackground));
    EXPECT_EQ(rig.machine.keyboard.ReadKey(), 0x1F73) << "the key after the closing one stays";
  }
}

}  // namespace
}  // namespace korvan
