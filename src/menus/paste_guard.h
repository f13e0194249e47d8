// Pasted text taken as it stands. In an edit run the buffer is in insert mode with auto-indent
// and the aligning tab off while the pasted keys are read, so indented code keeps its indent and
// TABs stay TAB bytes; a line input takes a paste's first line, menus and boxes none of it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard_service.h"

namespace korvan {

struct ControlBlock;

class PasteGuard : public KeyboardHook {
 public:
  explicit PasteGuard(KeyboardService& keyboard) : keyboard_(keyboard) {}
  ~PasteGuard() override;
  PasteGuard(const PasteGuard&) = delete;
  PasteGuard& operator=(const PasteGuard&) = delete;

  // Its place in the hook chain: below the macro filter, which asks the service whether a key
  // it took was pasted.
  void Install() { keyboard_.InstallHook(this); }
  // The buffer of the edit run that reads the keys now, or null when the run is over (its
  // modes are then as they were before any paste).
  void SetEditing(ControlBlock* cb);

  KeyStroke ReadKey(KeyboardNext next) override;
  std::optional<KeyStroke> CheckKey(KeyboardNext next) override;

 private:
  // Whether the key just taken from the service goes on to the reader.
  bool Admit(KeyStroke key, bool pasted);
  void EndPaste();

  KeyboardService& keyboard_;
  ControlBlock* editing_ = nullptr;
  bool pasting_ = false;  // the editing buffer's modes are set for a paste
  uint16_t savedModes_ = 0;
  bool firstLineDone_ = false;  // in a line input: the rest of this paste is dropped
};

}  // namespace korvan
