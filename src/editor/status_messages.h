// What the engine says on its window's status row: messages that end a command (". Press
// <ESC>"), warnings held until the next key, yes/no questions and one-line prompts. Output runs
// like a teletype confined to the window.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/edit_run.h"

namespace korvan {

// Spaces in the normal attribute over the status row; the labels come back afterwards.
void ClearStatusRow(EditRun& run);
// Window teletype output at the hardware cursor in one of the four attributes.
void StatusWrite(EditRun& run, std::string_view text, TextAttribute attr);
void Bell(EditRun& run);

// Draws the pending rows, shows the message and ". Press <ESC>", and waits for Esc from the
// keyboard.
void ShowEndingMessage(EditRun& run, std::string_view message, TextAttribute attr);
// The error message of a failed command, in the error attribute; the command is abandoned.
Flow FailWith(EditRun& run, std::string_view message);
// A warning in the error attribute, held until the next key.
void ShowWarning(EditRun& run, std::string_view message);

// Writes the question, " (Y/N)? ", reads keys from the keyboard until Y or N and returns 'Y' or
// 'N'.
uint8_t AskYesNo(EditRun& run, std::string_view question);

// A prompt's value, edited in place.
struct PromptValue {
  uint8_t capacity;
  uint8_t& length;
  uint8_t* chars;  // capacity + 1 bytes: a 0 byte follows the value on Enter
};
template <class Text>
PromptValue ValueOf(Text& text) {
  return {Text::kCapacity, text.length, text.chars.data()};
}
// Edits `value` after the prompt text and ": ". kContinue on Enter; kAbandon after Ctrl-U's
// "*** INTERRUPTED"; kEndRun when a HostKeyList sequence was typed.
Flow PromptLine(EditRun& run, std::string_view prompt, PromptValue value);

}  // namespace korvan
