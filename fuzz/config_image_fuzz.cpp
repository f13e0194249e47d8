// Fuzz target: any bytes read as a configuration file give an image whose every field is
// usable, or are rejected whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "config/config_image.h"

using namespace korvan;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckUsable(const Settings& s) {
  namespace so = settings_offset;
  Require(s.CurrentWindow() == 1 && s.PendingAction() == 0 && s.WindowsToReopen() <= 21);
  for (int n = 1; n <= kWindowCount; ++n) {
    ConstEditWindow w = s.Window(n);
    Require(w.FileName().size() <= kPathLength && w.SaveOption() <= kSaveOff &&
            w.BufferKind() <= kNoBuffer);
    Require(w.TopRow() <= w.BottomRow() && w.BottomRow() <= 48 && w.LeftCol() <= w.RightCol() &&
            w.RightCol() <= 79);
    for (int c = 0; c < 4; ++c) Require((w.TextColor(c) & 0x80) == 0);
  }
  for (int item = kNormalBackground; item <= kHelpTitleColor; ++item) {
    Require((s.Color(static_cast<ColorItem>(item)) & 0x80) == 0);
  }
  Require(s.MapFile() >= 1 && s.MapFile() <= 4);
  Require(s.LowHeapLimit() >= 0 && s.LowHeapLimit() <= s.HighHeapLimit() &&
          s.HighHeapLimit() <= 655360);
  Require(s.ErrorSegment().size() <= 4 && s.ErrorOffset().size() <= 4);
  Require(s.WorkingMemory() >= 16384 && s.WorkingMemory() <= 65521);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  bool color = size > 0 && (data[0] & 1);
  Settings s;
  ImageReadResult first = ReadImage(bytes, color, color, s);
  if (!first.accepted) {
    Require(size < static_cast<size_t>(settings_offset::kImageSize));
    return 0;
  }
  CheckUsable(s);
  // A repaired image needs no more repairs.
  Settings again;
  ImageReadResult second = ReadImage(s.Bytes(), color, color, again);
  Require(second.accepted && second.repairs == 0 && again.Bytes() == s.Bytes());
  return 0;
}
