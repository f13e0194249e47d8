// Framed pop-up windows kept on a stack: each saves the screen it covers when it opens and
// puts it back when it closes, so pop-ups nest over one another in any depth the heap allows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/video_memory.h"

namespace korvan {

class HeapArena;

struct PopupWindow {
  int top = 1, left = 1, bottom = 1, right = 1;  // the whole window, its frame included
  std::optional<FrameChars> frame;               // none: an unframed window
  uint8_t fillAttr = 0x07;
  uint8_t frameAttr = 0x07;
  std::string header;  // centred in the top row of a framed window
  uint8_t headerAttr = 0x07;
};

class PopupStack {
 public:
  PopupStack(VideoMemory& video, HeapArena& heap) : video_(video), heap_(heap) {}
  ~PopupStack();
  PopupStack(const PopupStack&) = delete;
  PopupStack& operator=(const PopupStack&) = delete;

  // Saves the screen under the window, then fills it and draws its frame and header. False,
  // with nothing drawn, when the heap had no room for the copy. The window is clipped to the
  // screen.
  bool Open(const PopupWindow& window);
  // Puts back the screen under the top window; nothing when none is open.
  void Close();
  int Depth() const { return static_cast<int>(open_.size()); }
  // Pre: Depth() > 0.
  const PopupWindow& Top() const { return open_.back().window; }

 private:
  struct Open {
    PopupWindow window;
    SavedRect saved;
  };
  VideoMemory& video_;
  HeapArena& heap_;
  std::vector<struct Open> open_;
};

}  // namespace korvan
