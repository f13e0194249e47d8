// Where the compiler's error is: read back from the screen the compiler left (its message line,
// the source line and the caret after which the cursor stays), and the text offset it names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

// What the compiler says in place of an error when Find error found the address's line.
inline constexpr std::string_view kTargetFound = "Target address found.";

class VideoMemory;

struct ErrorPosition {
  uint8_t column = 0;   // ErrorColumn, from 1; 0: no error found
  uint16_t line = 0;    // ErrorLine, from 1; 0: no valid number read
  std::string file;     // ErrorFile, as the compiler printed it
  std::string message;  // ErrorMessage
  // Beyond the screen's error: a message of the build's list keeps its cursor within its line,
  // and `place` says where it stands in the list.
  bool withinLine = false;
  std::string place;
};

// FindCompilerError on `video` and its cursor. With `findRuntimeError` a target line counts as
// well; `currentFile` is the current window's file, named for a run-time error line.
ErrorPosition FindCompilerError(const VideoMemory& video, bool findRuntimeError,
                                const std::string& currentFile);
// A line (or column) number as the compiler writes it: digits only, at most 65535; 0 otherwise.
uint16_t LineNumber(std::string_view digits);
// ErrorTextPosition: the offset of `line` and `column` in a text of CR LF lines, at most its
// length.
uint16_t ErrorTextPosition(const uint8_t* text, uint16_t length, uint16_t line, uint8_t column);

}  // namespace korvan
