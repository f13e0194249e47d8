// Little-endian field access to the Settings image, and its defaults.
#include "config/settings.h"

#include <algorithm>

#include "config/default_colors.h"
#include "config/program_name.h"

namespace korvan {

// Moves values between C++ types and the flat byte image. The four free functions do the byte work
// on a raw pointer; the Word and Text members add an offset into image_ and pass through them, as
// do the window records declared in the header. No offset is checked, so a caller must pass one
// whose whole field lies inside the image. LoadDefaults works through the setters after zeroing
// what it resets.
uint16_t ReadWordAt(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void WriteWordAt(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

std::string ReadTextAt(const uint8_t* p, int fieldSize) {
  int length = std::min<int>(p[0], fieldSize - 1);
  return std::string(reinterpret_cast<const char*>(p + 1), length);
}

// Bytes past the new text keep their old contents, so a shorter text leaves the tail of a longer
// one in the image.
void WriteTextAt(uint8_t* p, int fieldSize, std::string_view text) {
  auto length = static_cast<uint8_t>(std::min<size_t>(text.size(), fieldSize - 1));
  p[0] = length;
  std::copy_n(text.begin(), length, p + 1);
}

uint16_t Settings::Word(int offset) const {
  return ReadWordAt(&image_[offset]);
}

void Settings::SetWord(int offset, uint16_t value) {
  WriteWordAt(&image_[offset], value);
}

// Collects from the highest byte down, so 00 40 00 00 gives 16384. Shifting unsigned keeps the top
// bit well defined until the final cast restores the sign.
int32_t Settings::Long(int offset) const {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | image_[offset + i];
  return static_cast<int32_t>(v);
}

void Settings::SetLong(int offset, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) image_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string Settings::Text(int offset, int fieldSize) const {
  return ReadTextAt(&image_[offset], fieldSize);
}

void Settings::SetText(int offset, int fieldSize, std::string_view text) {
  WriteTextAt(&image_[offset], fieldSize, text);
}

namespace {
// Marker 9 starts at 2455 + 9 * 79 = 3166; its offset word at 3243 ends just before kColors.
int MarkerOffsetOf(int marker) {
  return settings_offset::kPlaceMarkers + marker * settings_offset::kPlaceMarkerSize;
}
}  // namespace

std::string Settings::MarkerFileName(int marker) const {
  return Path(MarkerOffsetOf(marker));
}

uint16_t Settings::MarkerOffset(int marker) const {
  return Word(MarkerOffsetOf(marker) + settings_offset::kPathFieldSize);
}

void Settings::SetMarker(int marker, std::string_view fileName, uint16_t offset) {
  SetPath(MarkerOffsetOf(marker), fileName);
  SetWord(MarkerOffsetOf(marker) + settings_offset::kPathFieldSize, offset);
}

void Settings::LoadDefaults(bool colorDisplay, bool largeRowsAvailable) {
  namespace so = settings_offset;
  // Everything but the place markers: the bytes past a text's length are zero.
  std::fill(image_.begin(), image_.begin() + so::kPlaceMarkers, 0);
  // The ten markers end at 2455 + 790 = 3245, which is kColors, so the two fills skip exactly
  // them.
  std::fill(image_.begin() + so::kColors, image_.end(), 0);

  // Cursor, block bounds and the modified word stay zero from the fill.
  for (int n = 1; n <= kWindowCount; ++n) {
    EditWindow w = Window(n);
    w.Bytes()[edit_window_offset::kReserved] = 1;
    w.SetFileName("NONAME." + std::to_string(n));
    w.SetSaveOption(kSaveAuto);
    w.SetMakeBackup(true);
    w.SetBufferKind(kNoBuffer);
    w.SetEditFlags(3);
    w.SetFullScreen(true);
    w.SetVisible(true);
    w.SetRect(0, 23, 0, 79);
  }
  for (int n = 1; n <= kWindowTypeCount; ++n) {
    WindowType t = WindowTypeRecord(n);
    t.SetName("Window Type " + std::to_string(n));
    t.Bytes()[window_type_offset::kTail] = 0;
    t.Bytes()[window_type_offset::kTail + 1] = 1;
    t.Bytes()[window_type_offset::kTail + 2] = 1;
  }
  SetCurrentWindow(1);
  SetByte(so::kReserved2452, 1);
  SetWindowsToReopen(1);
  SetFlag(so::kReserveEmsForSwap, false);

  SetWorkingMemory(16384);
  SetMacroDelay(0);
  // Switches not listed or set below, such as kIoChecking, stay off from the fill.
  for (int offset : {so::kMacroProcessing, so::kAutoConfigFile, so::kLineNumbers,
                     so::kDebugInfoInExe, so::kLocalSymbols, so::kRangeChecking, so::kStackChecking,
                     so::kConfigAutoSave, so::kReserved3287, so::kMacroAutoSave}) {
    SetFlag(offset, true);
  }
  SetFlag(so::kColorMonitor, colorDisplay);
  SetFlag(so::kLargeRows, largeRowsAvailable);
  SetPendingAction(0);
  SetMapFile(1);
  SetStackSize(16384);
  SetLowHeapLimit(0);
  // 640 * 1024, too large for a word, hence the four-byte field.
  SetHighHeapLimit(655360);
  SetPath(so::kCommandComPath, "\\COMMAND.COM");
  SetPath(so::kCompilerFileName, "TPC.EXE");
  SetPath(so::kConfigureFileName, "TPC.CFG");
  SetPath(so::kDebuggerFileName, "TD.EXE");
  SetPath(so::kMacroFileName, DefaultMacroFileName());
  SetErrorAddress("0000", "0000");

  // Must follow the kColorMonitor flag set above, which selects the colour column.
  ApplyDefaultColors(*this);
}

}  // namespace korvan
