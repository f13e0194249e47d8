/*
 * Runs the color reset and the monitor toggles on headless machines and checks the outcome in the
 * settings, the video memory and the Ui. Each test builds fresh rigs, so a flag flipped in one
 * cannot leak into another. Where a call waits for an answer, the checks and keys are queued on
 * the host first, since the call returns only after it has read them.
 */
#include "ui/monitor_options.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_codes.h"
#include "ui/colors.h"
#include "ui/ui_test_support.h"

namespace korvan {
namespace {

using testing::UiRig;

TEST(DefaultScreenColors, AsksAndPutsBackTheColumnOfTheMonitor) {
  struct Case {
    const char* answer;
    bool colorMonitor;
    bool restored;
    uint8_t message, text;  // Normal message color, window 5's Normal text color
  };
  const Case cases[] = {
      {"n", true, false, 5, 6},
      {"\x1bY", true, true, 90, 23},
      {"y", false, true, 112, 7},
  };
  // In the second case Esc is no answer, so the question stays open until Y arrives; the color
  // column then gives 90 and 23. The monochrome case gets 112 and 7 from the other column.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    UiRig rig;
    // 5 and 6 occur in neither default column, so finding them after "n" proves that a refusal
    // leaves the colors alone.
    rig.settings.SetColor(kNormalMessageColor, 5);
    rig.settings.Window(5).SetTextColor(kNormalText, 6);
    if (!c.colorMonitor) ToggleColorMonitor(rig.ui);
    rig.host.Then([&] {
      std::string screen = rig.machine.video.ScreenText();
      EXPECT_NE(screen.find("Put back the default screen colors?"), std::string::npos);
      EXPECT_NE(screen.find("Press \"Y\" for yes, \"N\" for no..."), std::string::npos);
    });
    rig.host.Type(c.answer);
    EXPECT_EQ(DefaultScreenColors(rig.ui), c.restored);
    EXPECT_EQ(rig.settings.Color(kNormalMessageColor), c.message);
    EXPECT_EQ(rig.settings.Window(5).TextColor(kNormalText), c.text);
  }
}

TEST(MonitorOptions, TogglesFlipTheirSettings) {
  UiRig rig;
  const bool color = rig.settings.Flag(settings_offset::kColorMonitor);
  ToggleColorMonitor(rig.ui);
  EXPECT_NE(rig.settings.Flag(settings_offset::kColorMonitor), color);
  ToggleColorMonitor(rig.ui);
  EXPECT_EQ(rig.settings.Flag(settings_offset::kColorMonitor), color);

  const bool snow = rig.settings.Flag(settings_offset::kSuppressSnow);
  ToggleSuppressSnow(rig.ui);
  EXPECT_NE(rig.settings.Flag(settings_offset::kSuppressSnow), snow);
  // The flag alone is not enough: the video memory has to follow it at once, in both directions.
  EXPECT_EQ(rig.machine.video.SnowCheck(), !snow);
  ToggleSuppressSnow(rig.ui);
  EXPECT_EQ(rig.machine.video.SnowCheck(), snow);
}

TEST(MonitorOptions, LargeRowsSwitchesTheScreenWhereTheDisplayCan) {
  UiRig vga;
  ToggleLargeRows(vga.ui);
  EXPECT_TRUE(vga.settings.Flag(settings_offset::kLargeRows));
  EXPECT_EQ(vga.ui.screenRows, 50);
  EXPECT_EQ(vga.machine.video.Rows(), 50);
  ToggleLargeRows(vga.ui);
  EXPECT_EQ(vga.ui.screenRows, 25);

  UiRig cga(VideoAdapter::kCga);
  cga.host.Then([&] {
    EXPECT_NE(
        cga.machine.video.ScreenText().find("43/50 line mode isn't available on your video system"),
        std::string::npos);
  });
  cga.host.Keys({kKeyEsc});
  ToggleLargeRows(cga.ui);
  EXPECT_FALSE(cga.settings.Flag(settings_offset::kLargeRows));
  EXPECT_EQ(cga.ui.screenRows, 25);
}

}  // namespace
}  // namespace korvan
