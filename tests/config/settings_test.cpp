// The Settings image: defaults at their offsets and the record accessors.
#include "config/settings.h"

#include <gtest/gtest.h>

#include "config/default_colors.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// All settings live in one block of bytes, and the accessors read and write that block at fixed
// offsets. LoadDefaults fills it according to the display, leaving the place markers alone. The
// tests pin single bytes as well as the values seen through the accessors, because the same bytes
// go to the configuration file, and moving a field would make existing files unreadable.
TEST(SettingsDefaults, KnownBytesAtKnownOffsets) {
  Settings s;
  s.LoadDefaults(/*colorDisplay=*/true, /*largeRowsAvailable=*/false);
  const auto& b = s.Bytes();
  // Records repeat at a fixed distance: a window takes 101 bytes, so window 21 starts at 20 * 101
  // = 2020, and a window type takes 33, so the tenth starts at 2121 + 9 * 33 = 2418. Strings begin
  // with their length, as the 8 before NONAME.1. Numbers lie low byte first: 00 00 0A 00 from
  // offset 3300 is 655360.
  struct Case {
    int offset;
    uint8_t value;
  };
  for (Case c : std::initializer_list<Case>{
           {0, 1},       {1, 8},       {2, 'N'},     {9, '1'},     {78, 0},      {79, 1},
           {80, 2},      {81, 23},     {82, 49},     {83, 97},     {84, 49},     {85, 3},
           {86, 0},      {95, 1},      {96, 1},      {97, 0},      {98, 23},     {99, 0},
           {100, 79},    {101, 1},     {102, 8},     {110, '2'},   {2020, 1},    {2021, 9},
           {2029, '2'},  {2030, '1'},  {2121, 13},   {2122, 'W'},  {2134, '1'},  {2147, 23},
           {2151, 0},    {2152, 1},    {2153, 1},    {2154, 13},   {2418, 14},   {2432, '0'},
           {2451, 1},    {2452, 1},    {2453, 1},    {2454, 0},    {3245, 7},    {3246, 117},
           {3247, 54},   {3251, 52},   {3261, 36},   {3262, 0x00}, {3263, 0x40}, {3264, 0},
           {3265, 1},    {3266, 1},    {3267, 0},    {3268, 0},    {3269, 0},    {3270, 1},
           {3271, 1},    {3272, 1},    {3273, 0},    {3274, 0},    {3275, 0},    {3276, 0},
           {3277, 0},    {3278, 0},    {3279, 1},    {3280, 1},    {3281, 0},    {3282, 0},
           {3283, 0},    {3284, 1},    {3285, 0},    {3286, 1},    {3287, 1},    {3288, 1},
           {3289, 0},    {3290, 0},    {3291, 1},    {3292, 0x00}, {3293, 0x40}, {3294, 0},
           {3300, 0x00}, {3301, 0x00}, {3302, 0x0A}, {3303, 0},    {3304, 0},    {3381, 0},
           {3766, 12},   {3767, '\\'}, {3843, 7},    {3920, 7},    {3927, 'G'},  {3997, 6},
           {4074, 10},   {4081, '.'},  {4151, 4},    {4152, '0'},  {4156, 4},    {4160, '0'},
       }) {
    EXPECT_EQ(b[c.offset], c.value) << "offset " << c.offset;
  }
  EXPECT_EQ(s.Path(so::kCommandComPath), "\\COMMAND.COM");
  EXPECT_EQ(s.Path(so::kCompilerFileName), "TPC.EXE");
  EXPECT_EQ(s.Path(so::kConfigureFileName), "TPC.CFG");
  EXPECT_EQ(s.Path(so::kDebuggerFileName), "TD.EXE");
  EXPECT_EQ(s.Path(so::kMacroFileName), "KORVAN.MAC");
  // The last window and the last window type are read by number, so a wrong record size, which the
  // first record would hide, shows up here.
  EXPECT_EQ(s.Window(21).FileName(), "NONAME.21");
  EXPECT_EQ(s.WindowTypeRecord(10).Name(), "Window Type 10");
  EXPECT_EQ(s.HighHeapLimit(), 655360);
  EXPECT_EQ(s.StackSize(), 16384);
}

TEST(SettingsDefaults, DisplayChoosesColourColumnAndRows) {
  Settings mono;
  mono.LoadDefaults(/*colorDisplay=*/false, /*largeRowsAvailable=*/true);
  EXPECT_FALSE(mono.Flag(so::kColorMonitor));
  EXPECT_TRUE(mono.Flag(so::kLargeRows));
  EXPECT_EQ(mono.Color(kStatusLineColor), 112);
  EXPECT_EQ(mono.Color(kNormalMessageColor), 112);
  EXPECT_EQ(mono.Color(kMessageBorderColor), 112);
  EXPECT_EQ(mono.Color(kHighlightedMessage), 9);
  // The first and last windows stand for all of them.
  for (int n : {1, 21}) {
    EXPECT_EQ(mono.Window(n).TextColor(kNormalText), 7);
    EXPECT_EQ(mono.Window(n).TextColor(kHighlightText), 15);
    EXPECT_EQ(mono.Window(n).TextColor(kBlockText), 112);
    EXPECT_EQ(mono.Window(n).TextColor(kErrorText), 112);
  }
  EXPECT_EQ(mono.WindowTypeRecord(10).TextColor(kBlockText), 112);

  Settings color;
  color.LoadDefaults(true, false);
  // The values follow the order of the colour items, so the index is the item minus
  // kNormalBackground. An item added in the middle shifts every value after it, here and in the
  // stored bytes.
  const uint8_t expected[17] = {7, 117, 54, 61, 99, 54, 52, 90, 81, 37, 90, 84, 33, 45, 18, 33, 36};
  for (int item = kNormalBackground; item <= kHelpTitleColor; ++item) {
    EXPECT_EQ(color.Color(static_cast<ColorItem>(item)), expected[item - kNormalBackground])
        << "item " << item;
  }
}

TEST(SettingsDefaults, PlaceMarkersSurviveDefaults) {
  Settings s;
  s.SetMarker(3, "C:\\SRC\\A.PAS", 1234);
  // This ordinary setting is changed beside the marker to show that defaults were really loaded:
  // it returns to 0 while the marker stays.
  s.SetMacroDelay(99);
  s.LoadDefaults(true, true);
  EXPECT_EQ(s.MarkerFileName(3), "C:\\SRC\\A.PAS");
  EXPECT_EQ(s.MarkerOffset(3), 1234);
  EXPECT_EQ(s.MacroDelay(), 0);
  // Markers count from 0 and take 79 bytes each: a length byte, 76 characters and a two-byte
  // offset at 77. For 1234, or 0x04D2, the low byte 0xD2 comes first.
  EXPECT_EQ(s.Bytes()[so::kPlaceMarkers + 3 * 79 + 77], 1234 & 0xFF);
}

TEST(SettingsRecords, WindowFieldsLandAtTheirOffsets) {
  Settings s;
  // The window object is a view of the settings' own bytes, so what is set through it can be seen
  // in the image without any storing step.
  EditWindow w = s.Window(2);
  w.SetFileName("C:\\X.PAS");
  w.SetCursorPos(0x1234);
  w.SetBlockBegin(0x0102);
  w.SetBlockEnd(0x0304);
  w.SetModified(1);
  // The rectangle is given as top, bottom, left and right, in the order in which the four bytes
  // lie in the record from offset 97.
  w.SetRect(12, 23, 0, 79);
  const uint8_t* r = &s.Bytes()[101];
  EXPECT_EQ(r[1], 8);
  EXPECT_EQ(r[2], 'C');
  EXPECT_EQ(r[87], 0x34);
  EXPECT_EQ(r[88], 0x12);
  EXPECT_EQ(r[89], 0x02);
  // Byte 92 is the high half of the block end 0x0304, whose low half lies at 91.
  EXPECT_EQ(r[92], 0x03);
  EXPECT_EQ(r[93], 1);
  EXPECT_EQ(r[97], 12);
  EXPECT_EQ(r[98], 23);
  // Reading through a constant object takes the other overload of Window, which must find the same
  // bytes.
  const Settings& cs = s;
  EXPECT_EQ(cs.Window(2).CursorPos(), 0x1234);
  EXPECT_EQ(cs.Window(2).FileName(), "C:\\X.PAS");
  // A name longer than the field is cut to 76 characters and leaves window 3 alone.
  s.Window(2).SetFileName(std::string(100, 'A'));
  EXPECT_EQ(s.Window(2).FileName().size(), 76u);
  // Window 3 begins at offset 202. The name starts at 103, so 100 characters copied uncut would
  // put their last one exactly here.
  EXPECT_EQ(s.Bytes()[202], 0);
}

}  // namespace
}  // namespace korvan
