// The user-interface services' program-wide state: the message lines, the screen stack, the
// frame style, the saved status row, the user screen, the screen height and the line-input
// options, with the machine and the Settings image they work on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/host_settings.h"
#include "config/settings.h"
#include "platform/line_editor.h"
#include "platform/machine.h"

namespace korvan {

// Line 0 titles the next box, 1 to 19 are its body or choices, 20 and 21 the separator and the
// press line.
using MessageText = std::array<std::string, 22>;

struct ScreenSlot {
  int cursorRow = 1, cursorCol = 1;
  CursorShape cursorShape;
  SavedRect copy;  // the slot is free while this is empty
};

// What the status tag shows; the window layer and the macro engine keep it current.
struct StatusTag {
  int window = 1;
  bool recording = false;
  bool ems = false;
};

struct Ui {
  static constexpr int kScreenSlots = 4;
  static constexpr int kUserScreenLines = 50;

  Ui(Machine& machine, Settings& settings);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  uint8_t Color(ColorItem item) const { return settings.Color(item); }

  Machine& machine;
  Settings& settings;
  HostSettings hostSettings;  // KORVAN.INI
  MessageText messageText;
  FrameStyle frameStyle = FrameStyle::kSingle;
  SavedRect statusSave;
  std::array<ScreenSlot, kScreenSlots> screenStack;
  std::array<std::string, kUserScreenLines> userScreen;  // index 0 holds screen row 1
  int screenRows = 25;
  int splitRow = 13;
  StatusTag statusTag;
  LineEditOptions lineOptions;
  bool numberBoxEscaped = false;  // the escaped flag of the last NumberBox
  int startRows = 25;             // the screen height the program found at start
};

// Start-up of the services: the user screen captured, colour or monochrome from the adapter,
// the default colours, the 25-row screen cleared in the background colour, the cursor hidden.
void UiInit(Ui& ui);

void PushScreen(Ui& ui);
void PopScreen(Ui& ui);
void SetSingleFrame(Ui& ui);
void SetDoubleFrame(Ui& ui);
void HideCursor(Ui& ui);

void CaptureUserScreen(Ui& ui);
void ShowUserScreen(Ui& ui);

}  // namespace korvan
