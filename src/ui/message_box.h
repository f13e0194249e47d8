// The framed boxes drawn from the message lines: message boxes of kinds 0 to 4, the lettered
// choice box, and the text box both are drawn with.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace korvan {

struct Ui;

void ClearMessageText(Ui& ui);

// Kinds: 0 drawn and left up (the caller saves and restores the screen), 1 a light notice,
// 2 an error or notice, 3 a yes/no question, 4 a notice in help colours. False only for kind 3
// answered N.
bool MessageBox(Ui& ui, int kind);
// The message lines cleared, lines 1, 2 ... filled with `lines`, and MessageBox of `kind`.
bool MessageBoxLines(Ui& ui, int kind, std::initializer_list<std::string_view> lines);

enum class BoxColors { kMessage, kMenu, kHelp };

struct TextBoxPlace {
  int width = 0;
  int count = 0;  // body lines drawn
  int left = 0;   // the first column inside the frame
  int top = 0;    // the frame's top row
};

// Draws lines 0 to 21 in a frame in the style in force, rewriting lines 1 to 21 in place
// (centred in message style, blank-led and padded in choice style).
TextBoxPlace DrawTextBox(Ui& ui, BoxColors colors, bool messageStyle);

// Lines 1 to n as lettered choices titled by line 0. The chosen line number, or 0 for Esc.
int ChoiceBox(Ui& ui, int initial, bool menuColors, bool plainItems);

}  // namespace korvan
