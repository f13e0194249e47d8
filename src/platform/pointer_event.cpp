// SGR mouse reports to pointer events.
#include "platform/pointer_event.h"

#include "platform/key_decoder.h"

namespace korvan {

namespace {
// Filters the decoder's mouse reports by the bits of their button value: reports with the Shift or
// motion bit are dropped first, then the wheel bit and the two button bits select the kind.
constexpr uint16_t kShift = 4, kMotion = 32, kWheel = 64;
}  // namespace

std::optional<PointerEvent> PointerEventOf(const KeyEvent& report) noexcept {
  if (report.kind != KeyEvent::Kind::kMouse || report.release) return std::nullopt;
  uint16_t b = report.value;
  if ((b & (kShift | kMotion)) != 0) return std::nullopt;
  PointerEvent e;
  e.row = report.row;
  e.col = report.col;
  // Other modifier bits are masked off, so 16 still counts as a click; 65 is a wheel turn down,
  // and 2 or 66 yields nothing.
  switch (b & (kWheel | 3)) {
    case 0:
      e.kind = PointerEvent::Kind::kClick;
      return e;
    case kWheel:
      e.kind = PointerEvent::Kind::kWheelUp;
      return e;
    case kWheel | 1:
      e.kind = PointerEvent::Kind::kWheelDown;
      return e;
    default:
      return std::nullopt;
  }
}

}  // namespace korvan
