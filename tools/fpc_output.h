// What fpc said, read from its messages (verbosity with message numbers), and the report the
// editor reads back from the screen: the error line, the source line and the caret.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::tools {

struct FpcError {
  std::string file;  // as fpc printed it; empty for a message without a position
  int line = 0;      // 0 when fpc gave none
  int column = 0;    // 0 when fpc gave none
  int number = 0;
  std::string message;
  std::string kind = "Error";  // "Error", "Fatal", "Warning", "Note" or "Hint"
};

struct FpcResult {
  std::optional<FpcError> firstError;
  // Every error, warning, note and hint in fpc's order, the first error among them; the two
  // fatal lines that only close a failed compile are left out.
  std::vector<FpcError> messages;
  std::string linesCompiled;  // "7"; empty when fpc did not say
  std::string seconds;        // "0.1"
};

FpcResult ParseFpcOutput(std::string_view output);

// "FILE(LINE): Error N: message." or "FILE(LINE): Target address found.", the source line with
// each TAB as one blank and without blanks at its end, and a caret under `column` (from 1), which
// wraps as the line does past column 80; a caret in the last column of a row is followed by a
// line end, as a PC screen wraps the cursor there. Nothing follows the caret otherwise.
std::string ErrorReport(std::string_view file, int line, int column, std::string_view heading,
                        std::string_view sourceLine);
// "Error N: message." with the message's own full stop not doubled.
std::string ErrorHeading(int number, std::string_view message);

}  // namespace korvan::tools
