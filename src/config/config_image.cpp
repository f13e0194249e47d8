// Field-by-field checks of a configuration image read from a file.
#include "config/config_image.h"

#include <algorithm>
#include <cctype>

namespace korvan {
namespace {

namespace so = settings_offset;
namespace wo = edit_window_offset;

// The mode-flag bits a window can carry: insert, auto-indent, fixed tabs, block shown.
constexpr uint16_t kKnownEditFlags = 0x01 | 0x02 | 0x08 | 0x10;
// The highest text offset accepted for cursors, blocks and place markers; the value itself still
// passes.
constexpr uint16_t kBufferSize = 65504;
constexpr int kLastBottomRow = 48;  // ScreenRows - 2 with 50 rows
constexpr int kLastColumn = 79;

// Checks fields of `s_` in place and copies the bytes at the same offset from `d_` over a bad one,
// so both images must share one layout and outlive this object. The count is of repairs, not
// bytes: a four-byte default counts once.
class Repairer {
 public:
  Repairer(Settings& s, const Settings& defaults) : s_(s), d_(defaults) {}

  int Repairs() const { return repairs_; }

  // A byte that must be 0 or 1.
  void Boolean(int offset) {
    if (s_.Byte(offset) > 1) Default(offset, 1);
  }
  void ByteRange(int offset, int low, int high) {
    if (s_.Byte(offset) < low || s_.Byte(offset) > high) Default(offset, 1);
  }
  // A length byte beyond the field: the whole field takes its default.
  void Text(int offset, int fieldSize) {
    // The first byte holds the length, so a field of 77 bytes has room for 76 characters and a
    // length of 77 is refused.
    if (s_.Byte(offset) > fieldSize - 1) Default(offset, fieldSize);
  }
  // Blink is never part of a colour the program sets.
  void Color(int offset) {
    if (s_.Byte(offset) & 0x80) Default(offset, 1);
  }
  void HexText(int offset) {
    std::string text = s_.Text(offset, so::kErrorAddressFieldSize);
    // An empty text is usable, as all_of holds for no characters. The cast keeps bytes from 0x80
    // up from reaching isxdigit as negative values.
    bool usable = s_.Byte(offset) < so::kErrorAddressFieldSize &&
                  std::all_of(text.begin(), text.end(),
                              [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!usable) Default(offset, so::kErrorAddressFieldSize);
  }
  void Default(int offset, int size) {
    std::copy_n(d_.Bytes().begin() + offset, size, s_.Bytes().begin() + offset);
    ++repairs_;
  }
  void SetWord(int offset, uint16_t value) {
    s_.SetWord(offset, value);
    ++repairs_;
  }
  // Counts a repair the caller made itself, outside the methods above.
  void Note() { ++repairs_; }

 private:
  Settings& s_;
  const Settings& d_;
  int repairs_ = 0;
};

// Checks window `n`, counted from 1, hence the n - 1 in the base. `w` is a view of the same
// record, so what it sets lands in `s`.
void CheckWindow(Repairer& r, Settings& s, int n) {
  const int base = so::kEditWindows + (n - 1) * so::kEditWindowSize;
  EditWindow w = s.Window(n);
  if (s.Byte(base + wo::kFileName) > kPathLength) {
    // Only the length is known to be damaged: the 76 characters stored, up to the first control
    // character, are the name offered when the window is reopened, for the user to put right.
    std::string name;
    // Starts at 1 because byte 0 is the damaged length; SetFileName then stores the name with a
    // correct one.
    for (int i = 1; i <= kPathLength; ++i) {
      uint8_t c = s.Byte(base + wo::kFileName + i);
      if (c < 0x20) break;
      name += static_cast<char>(c);
    }
    w.SetFileName(name);
    r.Note();
  }
  r.ByteRange(base + wo::kSaveOption, kSaveAuto, kSaveOff);
  r.Boolean(base + wo::kMakeBackup);
  r.ByteRange(base + wo::kBufferKind, kDosBuffer, kNoBuffer);
  for (int which = kNormalText; which <= kErrorText; ++which) {
    r.Color(base + wo::kTextColors + which);
  }
  // One unknown bit puts the whole flag word back to its default, the known bits with it.
  if (w.EditFlags() & ~kKnownEditFlags) r.Default(base + wo::kEditFlags, 2);
  for (int offset : {wo::kCursorPos, wo::kBlockBegin, wo::kBlockEnd}) {
    if (s.Word(base + offset) > kBufferSize) r.SetWord(base + offset, 0);
  }
  r.Boolean(base + wo::kFullScreen);
  r.Boolean(base + wo::kVisible);
  // The four edges are judged and replaced together, as one default edge among the file's others
  // could still make an impossible window. Top 10 with bottom 5 resets all four. Bounding the
  // bottom and right edges bounds the top and left ones too.
  if (w.TopRow() > w.BottomRow() || w.BottomRow() > kLastBottomRow || w.LeftCol() > w.RightCol() ||
      w.RightCol() > kLastColumn) {
    r.Default(base + wo::kTopRow, 4);
  }
}

}  // namespace

// Works on a local copy and assigns it to `settings` only at the end, so a short input changes
// nothing. The order counts in two places: the colour setting is settled before the defaults are
// loaded, and the high heap limit is repaired before the low one is compared with it.
ImageReadResult ReadImage(std::span<const uint8_t> bytes, bool colorDisplay,
                          bool largeRowsAvailable, Settings& settings) {
  if (bytes.size() < static_cast<size_t>(so::kImageSize)) return {};
  Settings s;
  std::copy_n(bytes.begin(), so::kImageSize, s.Bytes().begin());

  // The colour column of every colour default follows the colour-monitor setting.
  Settings defaults;
  bool fileColor = s.Byte(so::kColorMonitor) <= 1 ? s.Flag(so::kColorMonitor) : colorDisplay;
  defaults.LoadDefaults(fileColor, largeRowsAvailable);
  Repairer r(s, defaults);
  r.Boolean(so::kColorMonitor);

  for (int n = 1; n <= kWindowCount; ++n) CheckWindow(r, s, n);
  for (int n = 1; n <= kWindowTypeCount; ++n) {
    const int base = so::kWindowTypes + (n - 1) * so::kWindowTypeSize;
    r.Text(base + window_type_offset::kName, window_type_offset::kNameSize);
    for (int which = kNormalText; which <= kErrorText; ++which) {
      r.Color(base + window_type_offset::kTextColors + which);
    }
  }

  // These start-up values are set without being counted as repairs, as is the cap on the windows
  // to reopen.
  s.SetCurrentWindow(1);
  if (s.WindowsToReopen() > kWindowCount) s.SetWindowsToReopen(kWindowCount);
  r.Boolean(so::kReserveEmsForSwap);
  for (int m = 0; m < kPlaceMarkerCount; ++m) {
    const int base = so::kPlaceMarkers + m * so::kPlaceMarkerSize;
    // A marker is a path field followed by its offset word. If either is bad the whole marker is
    // emptied, since a name without its place, or the reverse, is of no use.
    if (s.Byte(base) > kPathLength || s.Word(base + so::kPathFieldSize) > kBufferSize) {
      s.SetMarker(m, "", 0);
      r.Note();
    }
  }
  for (int item = kNormalBackground; item <= kHelpTitleColor; ++item) {
    r.Color(so::kColors + item - kNormalBackground);
  }

  if (s.WorkingMemory() < 16384 || s.WorkingMemory() > 65521) r.Default(so::kWorkingMemory, 2);
  for (int offset = so::kMacroProcessing; offset <= so::kMacroAutoSave; ++offset) {
    // The two reserved bytes lie among the flags but need not be 0 or 1, so they are left as read.
    if (offset != so::kReserved3267 && offset != so::kReserved3287) r.Boolean(offset);
  }
  r.Boolean(so::kLargeRows);
  s.SetPendingAction(0);
  r.ByteRange(so::kMapFile, 1, 4);
  if (s.StackSize() < 0 || s.StackSize() > 65535) r.Default(so::kStackSize, 4);
  if (s.HighHeapLimit() < 0 || s.HighHeapLimit() > 655360) r.Default(so::kHighHeapLimit, 4);
  // Compared with the high limit as it now stands: a low limit of 300000 under a high limit of
  // 200000 is replaced by its default.
  if (s.LowHeapLimit() < 0 || s.LowHeapLimit() > s.HighHeapLimit()) {
    r.Default(so::kLowHeapLimit, 4);
  }
  // Relies on the text fields lying one after another, all kPathFieldSize long; a field of another
  // size among them would shift the later checks off their length bytes.
  for (int offset = so::kConditionalDefines; offset <= so::kMacroFileName;
       offset += so::kPathFieldSize) {
    r.Text(offset, so::kPathFieldSize);
  }
  r.HexText(so::kErrorSegment);
  r.HexText(so::kErrorOffset);

  settings = s;
  return {true, r.Repairs()};
}

}  // namespace korvan
