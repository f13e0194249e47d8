// The about box.
#include "help/about_box.h"

#include <string>

#include "config/program_name.h"
#include "platform/video_memory.h"
#include "ui/key_waits.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace korvan {

void AboutBox(Ui& ui) {
  ClearMessageText(ui);
  ui.messageText[1] = std::string(kProgramName) + " version " + std::string(kProgramVersion);
  ui.messageText[2] = "Programmer's Editor for Pascal";
  MessageBox(ui, 0);
  // Flushing only once the box is up keeps a key typed ahead from closing it unseen; WaitForKey
  // then needs a fresh one.
  FlushKeyboard(ui);
  WaitForKey(ui);
  ui.machine.video.Clear(ui.Color(kNormalBackground));
}

}  // namespace korvan
