// The screen a child program writes on: a terminal emulator (libvterm) of 80 columns by the
// screen's rows that starts as the video memory and cursor, takes the child's output, and puts
// what the child left back into the video memory as code page 437 cells with PC attributes.
#pragma once

#include <cstddef>

struct VTerm;
struct VTermScreen;

namespace korvan {

class VideoMemory;

class ChildScreen {
 public:
  // Starts as `video` shows now: its cells, attributes and cursor.
  explicit ChildScreen(const VideoMemory& video);
  ~ChildScreen();
  ChildScreen(const ChildScreen&) = delete;
  ChildScreen& operator=(const ChildScreen&) = delete;

  // The child's output, as the terminal received it.
  void Feed(const char* bytes, size_t count) noexcept;
  // Writes the emulated screen and cursor into `video` (same rows as at the start).
  void StoreInto(VideoMemory& video) const;

 private:
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 25;
};

}  // namespace korvan
