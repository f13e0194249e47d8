// The search of the compiler's screen, bottom-up from the caret, and the error's text offset.
#include "compiler/error_location.h"

#include <algorithm>

#include "platform/string_helpers.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

constexpr std::string_view kErrorMark = "): Error ";

bool OnlyCaret(const std::string& row) {
  std::string t = Trim(row);
  return t.empty() || t == "^";
}

// The rows of blanks a caret past column 80 left above its own row, 80 columns each. They lie
// below the source line, which starts under the message line's end (the row whose text ends
// in the full stop closing the message) and always keeps its first row, blank or not.
int WrappedCaretRows(const VideoMemory& video, int heading, int caretRow) {
  int last = heading;
  while (last < caretRow - 1 && !Trim(video.RowText(last)).ends_with('.')) ++last;
  int rows = 0;
  while (caretRow - 1 - rows > last + 1 && Trim(video.RowText(caretRow - 1 - rows)).empty()) ++rows;
  return rows;
}

}  // namespace

uint16_t LineNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return 0;
  uint32_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  return n > 0xFFFF ? 0 : static_cast<uint16_t>(n);
}

ErrorPosition FindCompilerError(const VideoMemory& video, bool findRuntimeError,
                                const std::string& currentFile) {
  ErrorPosition e;
  int column = video.CursorCol() - 1;
  int r = video.CursorRow() - 1;
  if (r < 1) return e;
  std::string row = video.RowText(r);
  // Only a cursor in column 1 can have wrapped after a caret in a row's column 80; above a
  // caret elsewhere an empty row is an empty source line or more of the caret's blanks.
  const bool wrapped = column == 0 && OnlyCaret(row);
  if (wrapped) column += 80;
  const int caretRow = wrapped ? r : r + 1;
  if (column == 0) {
    if (findRuntimeError && row.rfind("Error", 0) == 0) {
      e.column = 1;
      e.line = 1;
      e.message = Trim(row);
      e.file = currentFile;
    }
    return e;
  }
  bool target = false;
  bool hit = false;
  while (!hit && r > 1) {
    row = video.RowText(--r);
    if (findRuntimeError && row.find(kTargetFound) != std::string::npos) {
      hit = target = true;
    } else {
      hit = row.find(kErrorMark) != std::string::npos;
    }
  }
  if (!hit) return e;
  column += 80 * WrappedCaretRows(video, r, caretRow);
  e.column = static_cast<uint8_t>(std::min(column, 255));
  size_t start = target ? row.find(kTargetFound) : row.find(kErrorMark) + 3;
  e.message = Trim(row.substr(start, std::max<size_t>(start, 79) - start));
  std::string head = row.substr(0, row.find(')'));
  size_t open = head.find('(');
  if (open != std::string::npos) {
    e.line = LineNumber(head.substr(open + 1));
    e.file = Trim(head.substr(0, open));
  }
  return e;
}

uint16_t ErrorTextPosition(const uint8_t* text, uint16_t length, uint16_t line, uint8_t column) {
  if (line <= 1) return static_cast<uint16_t>(std::min<int>(std::max(column - 1, 0), length));
  uint16_t ends = 0;
  for (uint16_t i = 0; i < length; ++i) {
    if (text[i] != '\r' || ++ends < line - 1) continue;
    return static_cast<uint16_t>(std::min<int>(i + 1 + column, length));
  }
  return length;
}

}  // namespace korvan
