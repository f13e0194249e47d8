// The mouse as the emulated PC hands it to the program: a click or a wheel turn at a screen
// cell, turned by the reader of the keyboard into the keys that do the same.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace korvan {

// The keyboard service's keystroke word (scan code high, character low).
using KeyStroke = uint16_t;
struct KeyEvent;

struct PointerEvent {
  enum class Kind : uint8_t { kClick, kWheelUp, kWheelDown };
  Kind kind = Kind::kClick;
  int row = 1, col = 1;  // host positions, from 1
  int repeats = 0;       // how often the event has come back (PointerAnswer::again)
  // What the answering reader noted for the event's return (a window, a row it moved from).
  int target = 0, progress = -1;
};

// The keys a click stands for where it landed; `again`: the event comes back, as `event`, once
// they have been read, for the reader the keys lead to (a click in another window: first the
// switch).
struct PointerAnswer {
  std::vector<KeyStroke> keys;
  bool again = false;
  PointerEvent event;
};

using PointerHandler = std::function<PointerAnswer(const PointerEvent&)>;

// A mouse report of the decoder as the program sees it: the left button's press and the
// wheel. Nothing for releases, motion, the other buttons and a Shift-click (the terminal's own
// selection).
std::optional<PointerEvent> PointerEventOf(const KeyEvent& report) noexcept;

}  // namespace korvan
