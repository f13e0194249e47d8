// Reading configuration bytes into the image: round trip, rejection of short files, repairs.
#include "config/config_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvan {
namespace {

namespace so = settings_offset;
namespace wo = edit_window_offset;

// ReadImage takes raw file bytes, refuses them whole when they are too few for an image, and
// otherwise copies one image into Settings and repairs the fields that hold unusable values. Each
// repair is counted, and one bad field does not cost the user the others. The tests start from the
// default bytes given here, damage them by offset and look at the result through the Settings
// accessors. Current window and pending action are special: a read resets them even when their
// values are good.
std::vector<uint8_t> DefaultBytes(bool color = true) {
  Settings s;
  s.LoadDefaults(color, true);
  return std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().end());
}

TEST(ConfigImage, RoundTripKeepsEveryByteButCurrentWindowAndPendingAction) {
  Settings written;
  written.LoadDefaults(true, false);
  // 7 and 2 are usable values, so the reset of both fields below is no repair and the count stays
  // 0.
  written.SetCurrentWindow(7);
  written.SetPendingAction(2);
  written.SetMarker(9, "C:\\WORK\\MAIN.PAS", 4321);
  written.Window(3).SetFileName("C:\\WORK\\UNIT1.PAS");
  written.Window(3).SetBufferKind(kEmsBuffer);
  written.SetFlag(so::kRangeChecking, false);
  written.SetErrorAddress("3B0A", "0CF6");
  // This is a reference into `written`, so the comparison below sees the bytes just as they were
  // handed to ReadImage.
  const auto& b = written.Bytes();

  Settings read;
  ImageReadResult r = ReadImage(std::vector<uint8_t>(b.begin(), b.end()), true, false, read);
  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(r.repairs, 0);
  for (int i = 0; i < so::kImageSize; ++i) {
    if (i == so::kCurrentWindow || i == so::kPendingAction) continue;
    ASSERT_EQ(read.Bytes()[i], b[i]) << "offset " << i;
  }
  EXPECT_EQ(read.CurrentWindow(), 1);
  EXPECT_EQ(read.PendingAction(), 0);
}

TEST(ConfigImage, ShortFileIsRejectedWholeAndLongFileReadsOneImage) {
  std::vector<uint8_t> bytes = DefaultBytes();
  bytes[so::kMacroDelay] = 42;
  Settings s;
  // The settings hold 7 and the file 42, so it shows at once whether anything was taken from a
  // refused file.
  s.SetMacroDelay(7);
  // A single missing byte is enough for a refusal; no part of the file is used.
  std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
  EXPECT_FALSE(ReadImage(shorter, true, true, s).accepted);
  EXPECT_FALSE(ReadImage({}, true, true, s).accepted);
  EXPECT_EQ(s.MacroDelay(), 7);

  // The bytes added after the image are all 0xFF, which would need repairs if they were looked at;
  // the count of 0 shows that they are ignored.
  bytes.resize(9000, 0xFF);
  ImageReadResult r = ReadImage(bytes, true, true, s);
  EXPECT_TRUE(r.accepted);
  EXPECT_EQ(r.repairs, 0);
  EXPECT_EQ(s.MacroDelay(), 42);
}

// Each case damages one field of a default image; the field must come back usable while a
// neighbouring setting that was changed survives.
TEST(ConfigImage, UnusableFieldsFallBackToTheirDefault) {
  // Damage works on the raw bytes so that values the accessors may not produce can be stored.
  // Numbers lie low byte first: 0x10 in the second byte of the working memory makes 4096, which is
  // too small and goes back to 16384, and 0x0B in the third byte of the high heap limit makes
  // 720896, above 655360.
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    std::function<void(const Settings&)> check;
  };
  // Windows are numbered from 1, so window 5 is the record at index 4. With 101 bytes to a record
  // it starts at offset 404.
  const int w5 = so::kEditWindows + 4 * so::kEditWindowSize;
  // A colour with its top bit set is replaced by the default and not merely stripped of the bit:
  // 0x80 in the block colour would leave 0, but 97 is expected. Name fields differ. Paths, markers
  // and window type names with a bad length fall back to their default, while a window's file name
  // is recovered from its characters, since it may be the only record of the user's file.
  const std::vector<Case> cases = {
      {"CurrentWindow 0", [](auto& b) { b[so::kCurrentWindow] = 0; },
       [](const Settings& s) { EXPECT_EQ(s.CurrentWindow(), 1); }},
      {"CurrentWindow 40", [](auto& b) { b[so::kCurrentWindow] = 40; },
       [](const Settings& s) { EXPECT_EQ(s.CurrentWindow(), 1); }},
      {"WindowsToReopen 200", [](auto& b) { b[so::kWindowsToReopen] = 200; },
       [](const Settings& s) { EXPECT_EQ(s.WindowsToReopen(), 21); }},
      {"map file 9", [](auto& b) { b[so::kMapFile] = 9; },
       [](const Settings& s) { EXPECT_EQ(s.MapFile(), 1); }},
      {"map file 0", [](auto& b) { b[so::kMapFile] = 0; },
       [](const Settings& s) { EXPECT_EQ(s.MapFile(), 1); }},
      {"colour with blink", [](auto& b) { b[so::kColors + 1] = 0xF5; },
       [](const Settings& s) { EXPECT_EQ(s.Color(kStatusLineColor), 117); }},
      {"window colour with blink", [w5](auto& b) { b[w5 + wo::kTextColors + 2] = 0x80; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).TextColor(kBlockText), 97); }},
      {"window type colour with blink", [](auto& b) { b[so::kWindowTypes + 33 * 2 + 26] = 0x81; },
       [](const Settings& s) { EXPECT_EQ(s.WindowTypeRecord(3).TextColor(kNormalText), 23); }},
      {"window type name too long", [](auto& b) { b[so::kWindowTypes] = 26; },
       [](const Settings& s) { EXPECT_EQ(s.WindowTypeRecord(1).Name(), "Window Type 1"); }},
      {"path length 77", [](auto& b) { b[so::kCompilerFileName] = 77; },
       [](const Settings& s) { EXPECT_EQ(s.Path(so::kCompilerFileName), "TPC.EXE"); }},
      {"path length 255", [](auto& b) { b[so::kUnitDirectories] = 255; },
       [](const Settings& s) { EXPECT_EQ(s.Path(so::kUnitDirectories), ""); }},
      {"error segment too long", [](auto& b) { b[so::kErrorSegment] = 5; },
       [](const Settings& s) { EXPECT_EQ(s.ErrorSegment(), "0000"); }},
      {"error offset not hex", [](auto& b) { b[so::kErrorOffset + 2] = 'G'; },
       [](const Settings& s) { EXPECT_EQ(s.ErrorOffset(), "0000"); }},
      {"window name too long",
       [w5](auto& b) {
         b[w5 + wo::kFileName] = 90;
         // All 76 places are filled, so nothing but the end of the field stops the name, and the
         // length of 90 is brought down to 76.
         std::fill_n(b.begin() + w5 + wo::kFileName + 1, 76, 'A');
         // The buffer kind is set to show that repairing the name does not make the window lose
         // its buffer.
         b[w5 + wo::kBufferKind] = kDosBuffer;
       },
       [](const Settings& s) {
         EXPECT_EQ(s.Window(5).FileName(), std::string(76, 'A'));
         EXPECT_EQ(s.Window(5).BufferKind(), kDosBuffer);
       }},
      {"window name too long and ended by a control character",
       [w5](auto& b) {
         // The length is useless, but the characters are not: the name is read up to the first
         // control character, which gives the ten characters of C:\ONE.PAS.
         b[w5 + wo::kFileName] = 200;
         const std::string stored = "C:\\ONE.PAS";
         std::copy(stored.begin(), stored.end(), b.begin() + w5 + wo::kFileName + 1);
         // This zero directly after the name is what ends it; the bytes behind it do not become
         // part of the name.
         b[w5 + wo::kFileName + 1 + stored.size()] = 0;
         b[w5 + wo::kBufferKind] = kEmsBuffer;
       },
       [](const Settings& s) {
         EXPECT_EQ(s.Window(5).FileName(), "C:\\ONE.PAS");
         EXPECT_EQ(s.Window(5).BufferKind(), kEmsBuffer);
       }},
      {"save option 3", [w5](auto& b) { b[w5 + wo::kSaveOption] = 3; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).SaveOption(), kSaveAuto); }},
      {"buffer kind 7", [w5](auto& b) { b[w5 + wo::kBufferKind] = 7; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).BufferKind(), kNoBuffer); }},
      {"backup flag 2", [w5](auto& b) { b[w5 + wo::kMakeBackup] = 2; },
       [](const Settings& s) { EXPECT_TRUE(s.Window(5).MakeBackup()); }},
      {"edit flags unknown bits", [w5](auto& b) { b[w5 + wo::kEditFlags + 1] = 0x80; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).EditFlags(), 3); }},
      {"cursor past any buffer",
       [w5](auto& b) { b[w5 + wo::kCursorPos] = b[w5 + wo::kCursorPos + 1] = 0xFF; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).CursorPos(), 0); }},
      {"block end past any buffer",
       [w5](auto& b) { b[w5 + wo::kBlockEnd] = b[w5 + wo::kBlockEnd + 1] = 0xFF; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).BlockEnd(), 0); }},
      {"right column 80", [w5](auto& b) { b[w5 + wo::kRightCol] = 80; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).RightCol(), 79); }},
      {"top below bottom",
       [w5](auto& b) {
         // A top row of 30 under a bottom row of 20 leaves no window at all. Both rows return to
         // their defaults, 0 and 23, instead of one being moved to suit the other.
         b[w5 + wo::kTopRow] = 30;
         b[w5 + wo::kBottomRow] = 20;
       },
       [](const Settings& s) {
         EXPECT_EQ(s.Window(5).TopRow(), 0);
         EXPECT_EQ(s.Window(5).BottomRow(), 23);
       }},
      {"bottom row 200", [w5](auto& b) { b[w5 + wo::kBottomRow] = 200; },
       [](const Settings& s) { EXPECT_EQ(s.Window(5).BottomRow(), 23); }},
      {"visible 9", [w5](auto& b) { b[w5 + wo::kVisible] = 9; },
       [](const Settings& s) { EXPECT_TRUE(s.Window(5).Visible()); }},
      {"marker name too long", [](auto& b) { b[so::kPlaceMarkers + 79 * 4] = 100; },
       [](const Settings& s) { EXPECT_EQ(s.MarkerFileName(4), ""); }},
      {"working memory too small", [](auto& b) { b[so::kWorkingMemory + 1] = 0x10; },
       [](const Settings& s) { EXPECT_EQ(s.WorkingMemory(), 16384); }},
      {"working memory too large",
       [](auto& b) { b[so::kWorkingMemory] = b[so::kWorkingMemory + 1] = 0xFF; },
       [](const Settings& s) { EXPECT_EQ(s.WorkingMemory(), 16384); }},
      {"boolean 2", [](auto& b) { b[so::kRangeChecking] = 2; },
       [](const Settings& s) { EXPECT_TRUE(s.Flag(so::kRangeChecking)); }},
      {"negative stack size", [](auto& b) { b[so::kStackSize + 3] = 0x80; },
       [](const Settings& s) { EXPECT_EQ(s.StackSize(), 16384); }},
      {"high heap over 640K", [](auto& b) { b[so::kHighHeapLimit + 2] = 0x0B; },
       [](const Settings& s) { EXPECT_EQ(s.HighHeapLimit(), 655360); }},
      {"low heap above high",
       [](auto& b) {
         b[so::kLowHeapLimit + 2] = 0x01;  // 65536
         b[so::kHighHeapLimit] = 0x10;     // 16
         // The upper bytes must be cleared too, because the default 655360 has 0x0A in its third
         // byte and would swamp the 16.
         b[so::kHighHeapLimit + 1] = b[so::kHighHeapLimit + 2] = b[so::kHighHeapLimit + 3] = 0;
       },
       [](const Settings& s) {
         // When the two limits contradict each other the high one is kept if it is usable by
         // itself, and the low one returns to 0.
         EXPECT_EQ(s.HighHeapLimit(), 16);
         EXPECT_EQ(s.LowHeapLimit(), 0);
       }},
      {"pending action 9", [](auto& b) { b[so::kPendingAction] = 9; },
       [](const Settings& s) { EXPECT_EQ(s.PendingAction(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = DefaultBytes();
    // The offset lies outside every damaged field, so a repair that reset more than its own field
    // would lose this 17.
    bytes[so::kMacroDelay] = 17;  // a usable change that must be kept
    c.damage(bytes);
    Settings s;
    ImageReadResult r = ReadImage(bytes, true, true, s);
    // Damage inside a field never causes a refusal; only the length of the file does.
    ASSERT_TRUE(r.accepted);
    c.check(s);
    EXPECT_EQ(s.MacroDelay(), 17);
    // What came out is usable as it is.
    Settings again;
    // The repaired image is read a second time and must need nothing more. This catches a repair
    // whose replacement would itself be found unusable, and repairs that upset one another.
    EXPECT_EQ(ReadImage(std::vector<uint8_t>(s.Bytes().begin(), s.Bytes().end()), true, true, again)
                  .repairs,
              0);
  }
}

TEST(ConfigImage, ColourDefaultsFollowTheFilesMonitorSetting) {
  // The file says monochrome while the display passed below is a colour one, so the two sources of
  // a default colour disagree.
  std::vector<uint8_t> bytes = DefaultBytes(/*color=*/false);
  bytes[so::kColors + 1] = 0xFF;  // status line
  Settings s;
  ReadImage(bytes, /*colorDisplay=*/true, true, s);
  // The file's own monitor setting is usable and wins, giving the monochrome default 112 and not
  // the colour default 117.
  EXPECT_EQ(s.Color(kStatusLineColor), 112);
  // The monitor setting has to be repaired before the colours, since their defaults depend on it.
  // Here it becomes true from the display, and the status line, still 0xFF in the bytes, then gets
  // 117.
  bytes[so::kColorMonitor] = 5;  // unusable: the display decides
  ReadImage(bytes, /*colorDisplay=*/true, true, s);
  EXPECT_TRUE(s.Flag(so::kColorMonitor));
  EXPECT_EQ(s.Color(kStatusLineColor), 117);
}

}  // namespace
}  // namespace korvan
