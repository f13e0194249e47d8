// Fuzz target: any bytes read as a configuration file give an image whose every field is
// usable, or are rejected whole; the live menu labels can be built from any image.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "config/config_image.h"
#include "menus/menu_labels.h"

#include "fuzz_require.h"

using namespace korvan;

namespace {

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

// Every live label can be built from any image, repaired or not.
void BuildAllLabels(const Settings& s) {
  MenuFigures figures;
  figures.configFilePath = "C:\\KORVAN.CFG";
  for (MenuItemId id = 1; id < 1100; ++id) {
    if (std::optional<std::string> label = ItemLabel(id, s, figures)) {
      Require(label->size() <= 21 + kPathLength);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  bool color = size > 0 && (data[0] & 1);
  Settings raw;
  std::copy_n(data, std::min<size_t>(size, raw.Bytes().size()), raw.Bytes().begin());
  BuildAllLabels(raw);
  Settings s;
  ImageReadResult first = ReadImage(bytes, color, color, s);
  if (!first.accepted) {
    Require(size < static_cast<size_t>(settings_offset::kImageSize));
    return 0;
  }
  CheckUsable(s);
  BuildAllLabels(s);
  // A repaired image needs no more repairs.
  Settings again;
  ImageReadResult second = ReadImage(s.Bytes(), color, color, again);
  Require(second.accepted && second.repairs == 0 && again.Bytes() == s.Bytes());
  return 0;
}
