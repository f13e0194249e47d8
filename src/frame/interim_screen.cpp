// The interim editor: one full-width window on NONAME.PAS with a hint row below it, until the
// window table and the command loop take over.
#include "frame/interim_screen.h"

#include <string>

#include "editor/control_block.h"
#include "editor/editor_engine.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "windows/host_key_list.h"

namespace korvan {
namespace {

// Runs a single editing session on one engine and one control block, both of which live in
// RunInterimScreen until it returns. After the file is loaded, EngineEdit is called repeatedly,
// and the exit code it returns decides what follows: a save with its result in the hint row, the
// question about unsaved changes, or simply another edit. EngineDone follows once the loop is
// left.
constexpr uint16_t kSaveF2 = 2, kSaveCtrlKS = 11, kExitAltX = 12;
constexpr uint8_t kHintAttr = 0x70;
constexpr KeyStroke kEsc = 0x011B;

void Hint(VideoMemory& video, const std::string& text) {
  video.Fill(25, 1, 25, 80, ' ', kHintAttr);
  video.WriteString(25, 2, text, kHintAttr);
}

void ShowSaved(VideoMemory& video, uint8_t result, const std::string& name) {
  switch (result) {
    case 0:
      Hint(video, "Saved " + name + "   F2 Save   Alt-X ends Korvan.");
      return;
    case 1:
      Hint(video, "Unable to create " + name + "   F2 Save   Alt-X ends Korvan.");
      return;
    default:
      Hint(video, "Error writing " + name + " (disk full?)   F2 Save   Alt-X ends Korvan.");
  }
}

// Asks about unsaved changes: true when the program may end.
bool MayEnd(Machine& machine, EditorEngine& engine, ControlBlock& cb) {
  if ((cb.ModifiedFlag & 1) == 0) return true;
  std::string name = EngineFileName(cb);
  Hint(machine.video, name + " has been modified. Save? (Y/N, Esc goes back)");
  for (;;) {
    KeyStroke key = machine.keyboard.ReadKey();
    // Clearing bit 0x20 folds lower case to upper, so 'y' (0x79) becomes 'Y' (0x59). Esc is
    // compared as a whole key instead.
    char c = static_cast<char>(CharCode(key) & ~0x20);
    if (key == kEsc) return false;
    if (c == 'N') return true;
    if (c == 'Y') {
      uint8_t result = EngineSave(engine, cb, true);
      ShowSaved(machine.video, result, name);
      // A failed save answers false, so the user returns to the edit instead of leaving with the
      // changes unwritten.
      return result == 0;
    }
  }
}

}  // namespace

void RunInterimScreen(ProgramState& program) {
  Machine& machine = program.machine;
  VideoMemory& video = machine.video;
  video.Clear(0x07);
  EditorEngine engine(machine);
  ControlBlock cb;
  EngineInitArgs args;
  args.windowBottom = 23;
  args.hostKeys = kHostKeyList.data();
  if (EngineInit(engine, cb, args) != 0) {
    Hint(video, "Not enough memory to allocate the edit buffer. Press any key.");
    machine.keyboard.ReadKey();
    return;
  }
  std::string hint = "F2 Save   Alt-X ends Korvan.";
  if (EngineLoad(engine, cb, "NONAME.PAS") == 2) {
    hint = "NONAME.PAS is too large to edit; the buffer is empty.   " + hint;
    // Zeroed before EngineReset, so that the edit starts on an empty text; a file that is too
    // large does not end the program.
    cb.TextLength = 0;
  }
  EngineReset(cb);
  Hint(video, hint);
  for (;;) {
    uint16_t code = EngineEdit(engine, cb, "");
    if (code == kSaveF2 || code == kSaveCtrlKS) {
      ShowSaved(video, EngineSave(engine, cb, true), EngineFileName(cb));
    } else if (code == kExitAltX || code == kExitDone) {
      // The done command shares this path with Alt-X, so neither leaves without the question when
      // the text is modified.
      if (MayEnd(machine, engine, cb)) break;
      Hint(video, "F2 Save   Alt-X ends Korvan.");
    }
  }
  EngineDone(engine, cb, false);
}

}  // namespace korvan
