// The interim screen: shows that the screen and keyboard work until the command loop replaces it.
#include "frame/interim_screen.h"

#include <cstdio>

namespace korvan {

void RunInterimScreen(ProgramState& program) {
  constexpr KeyStroke kAltX = 0x2D00;
  constexpr uint8_t kScreen = 0x17, kFrame = 0x1F, kTitle = 0x1E;
  VideoMemory& video = program.machine.video;
  video.Clear(kScreen);
  video.DrawFrame(8, 20, 16, 61, FrameStyle::kDouble, kFrame, " Korvan ", kTitle);
  video.WriteString(10, 23, "The editor is not built yet.", kScreen);
  video.WriteString(12, 23, "Last key:", kScreen);
  video.WriteString(14, 23, "Alt-X ends Korvan.", kScreen);
  video.SetCursor(12, 33);
  for (;;) {
    KeyStroke key = program.machine.keyboard.ReadKey();
    if (key == kAltX) return;
    char word[8];
    std::snprintf(word, sizeof word, "%04X", key);
    video.WriteString(12, 33, word, kScreen);
  }
}

}  // namespace korvan
