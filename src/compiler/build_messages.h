// The messages of the last build: every error, warning, note and hint the compiler stand-in
// wrote into its message file, read once after the compile, walked with Alt-F8 and Alt-F7 and
// listed from the Compile menu. The screen's first error stays what the error search finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// The stand-in writes its message file where this variable of its environment says (empty: it
// keeps none); without the variable, as TPC.MSG in its current directory.
inline constexpr const char* kBuildMessageVariable = "KORVAN_BUILD_MESSAGES";
inline constexpr std::string_view kBuildMessageFile = "TPC.MSG";
// The message file's first line: a file without it is not the stand-in's and is never read,
// replaced or deleted.
inline constexpr std::string_view kBuildMessageSignature = "korvan-tpc build messages 1\n";
// More than this many are counted but not kept.
inline constexpr size_t kMaxBuildMessages = 10000;

struct BuildMessage {
  enum Kind : uint8_t { kError, kWarning, kNote, kHint };
  Kind kind = kError;
  std::string file;     // the DOS name as the compiler gave it; empty: no place
  uint16_t line = 0;    // from 1; 0 when none was given or it was out of range
  uint16_t column = 0;  // from 1; 0 when none was given or it was out of range
  std::string heading;  // "Warning 5025: Local variable "unused" not used."
};

struct BuildMessages {
  std::vector<BuildMessage> list;
  size_t dropped = 0;  // lines past kMaxBuildMessages
  // The message last shown; list.size() before the first.
  size_t current = 0;
};

bool HasBuildMessageSignature(std::string_view text);
// The file's text taken line by line; a line that is not a message is left out.
BuildMessages ParseBuildMessages(std::string_view text);

struct ErrorPosition;

// The list's place is the screen's error: its first error, or the screen's own error put first
// when the list has none (no file, or a compiler that wrote only the screen). Without an error
// on the screen the walk starts before the first message.
void AlignWithScreenError(BuildMessages& messages, const ErrorPosition& screen);

// "2 warnings, 1 note" for what a clean compile still said; empty when it said nothing.
std::string BuildMessageSummary(const BuildMessages& messages);
// "3 of 5  C:UNITB.PAS(8,21)": where a message stands in the list and in its file.
std::string BuildMessagePlace(const BuildMessages& messages, size_t index);
// The offset of `line` and `column` in a text of CR LF lines: a column past the line's end is
// its end, a line past the text's end is the end of the text.
uint16_t MessageTextPosition(const uint8_t* text, uint16_t length, uint16_t line, uint16_t column);

}  // namespace korvan
