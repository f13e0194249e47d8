// The paste guard in the keyboard hook chain.
#include "menus/paste_guard.h"

#include "editor/control_block.h"
#include "platform/key_codes.h"

namespace korvan {

PasteGuard::~PasteGuard() {
  keyboard_.RemoveHook(this);
}

void PasteGuard::SetEditing(ControlBlock* cb) {
  EndPaste();
  editing_ = cb;
}

void PasteGuard::EndPaste() {
  if (pasting_ && editing_ != nullptr) editing_->ModeFlags = savedModes_;
  pasting_ = false;
}

bool PasteGuard::Admit(KeyStroke key, bool pasted) {
  if (!pasted) {
    EndPaste();
    firstLineDone_ = false;
    return true;
  }
  if (editing_ != nullptr) {
    if (!pasting_) {
      savedModes_ = editing_->ModeFlags;
      editing_->ModeFlags =
          static_cast<uint16_t>((savedModes_ | kInsertMode | kFixedTabsMode) & ~kAutoIndentMode);
      pasting_ = true;
    }
    return true;
  }
  // Menus and boxes take no pasted text: a pasted letter would choose or answer.
  if (firstLineDone_ || !keyboard_.TextEntry()) return false;
  if (key == kKeyEnter) {
    firstLineDone_ = true;
    return false;
  }
  return true;
}

KeyStroke PasteGuard::ReadKey(KeyboardNext next) {
  for (;;) {
    // A paste that has run out gives the buffer its own modes back before the wait for a key.
    if (pasting_ && (!next.CheckKey() || !keyboard_.WaitingPasted())) EndPaste();
    KeyStroke key = next.ReadKey();
    if (Admit(key, keyboard_.LastReadPasted())) return key;
  }
}

std::optional<KeyStroke> PasteGuard::CheckKey(KeyboardNext next) {
  for (;;) {
    std::optional<KeyStroke> key = next.CheckKey();
    if (!key) {
      EndPaste();
      return key;
    }
    bool pasted = keyboard_.WaitingPasted();
    if (!pasted || editing_ != nullptr ||
        (keyboard_.TextEntry() && !firstLineDone_ && *key != kKeyEnter)) {
      return key;
    }
    // A pasted key no reader here takes: taken and dropped.
    next.ReadKey();
    Admit(*key, true);
  }
}

}  // namespace korvan
