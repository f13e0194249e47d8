// Framed pop-up windows on a stack.
#include "platform/popup_stack.h"

#include <algorithm>

#include "platform/heap_arena.h"

namespace korvan {

// Each open window is kept with the copy of the screen it covered, and closing restores the newest
// copy first. That order matters where windows overlap, because a later copy contains parts of the
// earlier windows. The destructor closes whatever is still open, so the video memory and the heap
// must outlive the stack.
PopupStack::~PopupStack() {
  while (!open_.empty()) Close();
}

bool PopupStack::Open(const PopupWindow& request) {
  PopupWindow w = request;
  w.top = std::clamp(w.top, 1, video_.Rows());
  // The top is clamped first because it is the lower bound here; the bottom can then never lie
  // above it.
  w.bottom = std::clamp(w.bottom, w.top, video_.Rows());
  w.left = std::clamp(w.left, 1, VideoMemory::kColumns);
  w.right = std::clamp(w.right, w.left, VideoMemory::kColumns);
  SavedRect saved = video_.SaveRect(heap_, w.top, w.left, w.bottom, w.right);
  if (saved.Empty()) return false;
  video_.Fill(w.top, w.left, w.bottom, w.right, ' ', w.fillAttr);
  // A frame needs at least two rows and two columns; in a smaller window the inner width would be
  // negative, so only the fill is drawn.
  if (w.frame && w.bottom > w.top && w.right > w.left) {
    const FrameChars& f = *w.frame;
    int inner = w.right - w.left - 1;
    auto ch = [](uint8_t c, int n = 1) {
      return std::string(static_cast<size_t>(n), static_cast<char>(c));
    };
    video_.WriteString(w.top, w.left, ch(f.topLeft) + ch(f.horizontal, inner) + ch(f.topRight),
                       w.frameAttr);
    for (int r = w.top + 1; r < w.bottom; ++r) {
      video_.WriteString(r, w.left, ch(f.vertical), w.frameAttr);
      video_.WriteString(r, w.right, ch(f.vertical), w.frameAttr);
    }
    video_.WriteString(w.bottom, w.left,
                       ch(f.bottomLeft) + ch(f.horizontal, inner) + ch(f.bottomRight), w.frameAttr);
    if (!w.header.empty()) {
      int width = w.right - w.left + 1;
      std::string header = w.header.substr(0, static_cast<size_t>(width));
      // An odd leftover column goes to the right: a header of 7 in a width of 20 starts 6 columns
      // in.
      video_.WriteString(w.top, w.left + (width - static_cast<int>(header.size())) / 2, header,
                         w.headerAttr);
    }
  }
  // Stores the clipped window, so Top() reports the place really used.
  open_.push_back({w, saved});
  return true;
}

void PopupStack::Close() {
  if (open_.empty()) return;
  video_.RestoreRect(heap_, open_.back().saved);
  open_.pop_back();
}

}  // namespace korvan
