// fpc's message lines taken apart, and the compiler report put together.
#include "fpc_output.h"

#include <algorithm>
#include <cctype>

namespace korvan::tools {
namespace {

// The messages that only close a failed compile, and those about fpc's own configuration file.
constexpr int kErrorsInModule = 10026, kCompilationAborted = 1018, kConfigReadStart = 11030,
              kConfigReadEnd = 11031;

// Takes the digits off the front of s, at most nine so that the value fits an int. Of "1234567890"
// the last 0 stays in s, and the callers here, which expect a separator or the end next, refuse
// such a number. Without a digit value is 0 and s is unchanged.
bool ReadNumber(std::string_view& s, int& value) {
  size_t n = 0;
  value = 0;
  while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n])) && n < 9) {
    value = value * 10 + (s[n] - '0');
    ++n;
  }
  s.remove_prefix(n);
  return n > 0;
}

// On a mismatch s stays as it was; a text shorter than the prefix is a mismatch too.
bool Take(std::string_view& s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

// "(LINE,COL) " or "(LINE) " at the end of the file part; the position of "(".
bool ReadPosition(std::string_view line, size_t& open, FpcError& e, std::string_view& rest) {
  size_t close = line.find(") ");
  while (close != std::string_view::npos) {
    open = line.rfind('(', close);
    if (open != std::string_view::npos) {
      std::string_view inner = line.substr(open + 1, close - open - 1);
      int l = 0, c = 0;
      // The last test refuses anything left behind the numbers; without a comma the column stays
      // 0.
      if (ReadNumber(inner, l) && (inner.empty() || (Take(inner, ",") && ReadNumber(inner, c))) &&
          inner.empty()) {
        e.line = l;
        e.column = c;
        rest = line.substr(close + 2);
        return true;
      }
    }
    close = line.find(") ", close + 1);
  }
  return false;
}

// "Error: (5000) text", "Fatal: (2003) text", "Warning: (4035) text", "Note: ..", "Hint: ..".
bool ReadMessage(std::string_view rest, FpcError& e) {
  static constexpr std::string_view kKinds[] = {"Error", "Fatal", "Warning", "Note", "Hint"};
  bool known = false;
  for (std::string_view kind : kKinds) {
    if (rest.substr(0, kind.size()) == kind && rest.substr(kind.size(), 2) == ": ") {
      e.kind = std::string(kind);
      rest.remove_prefix(kind.size() + 2);
      known = true;
      break;
    }
  }
  if (!known) return false;
  if (!Take(rest, "(") || !ReadNumber(rest, e.number) || !Take(rest, ") ")) return false;
  e.message = std::string(rest);
  // False for these numbers makes ReadError return nothing, so they never become the first error
  // or enter the messages.
  return e.number != kErrorsInModule && e.number != kCompilationAborted &&
         e.number != kConfigReadStart && e.number != kConfigReadEnd;
}

bool IsError(const FpcError& e) {
  return e.kind == "Error" || e.kind == "Fatal";
}

std::optional<FpcError> ReadError(std::string_view line) {
  FpcError e;
  std::string_view rest;
  size_t open = 0;
  if (ReadPosition(line, open, e, rest) && ReadMessage(rest, e)) {
    e.file = std::string(line.substr(0, open));
    return e;
  }
  FpcError bare;
  if (ReadMessage(line, bare)) return bare;
  return std::nullopt;
}

}  // namespace

FpcResult ParseFpcOutput(std::string_view output) {
  FpcResult result;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    std::string_view line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Set before the continue below, so that every path moves on; for a last line without a
    // newline it passes the end and stops the loop.
    start = end + 1;
    if (auto e = ReadError(line)) {
      // Warnings, notes and hints are kept in messages but cannot be the first error. The copy
      // must come before the move on the next line.
      if (!result.firstError && IsError(*e)) result.firstError = *e;
      result.messages.push_back(std::move(*e));
      continue;
    }
    std::string_view s = line;
    int count = 0;
    // "(1008) 120 lines compiled, 0.3 sec" gives "120" and "0.3".
    if (Take(s, "(1008) ") && ReadNumber(s, count) && Take(s, " lines compiled, ")) {
      result.linesCompiled = std::to_string(count);
      result.seconds = std::string(s.substr(0, s.find(' ')));
    }
  }
  return result;
}

std::string ErrorHeading(int number, std::string_view message) {
  std::string heading = "Error " + std::to_string(number) + ": " + std::string(message);
  // The heading starts with "Error ", so back() is valid even for an empty message.
  if (heading.back() != '.') heading += '.';
  return heading;
}

std::string ErrorReport(std::string_view file, int line, int column, std::string_view heading,
                        std::string_view sourceLine) {
  std::string out = std::string(file) + "(" + std::to_string(line) + "): " + std::string(heading);
  out += "\n";
  std::string source(sourceLine);
  // One blank for each tab keeps the characters in their columns, so the caret still points at the
  // right one.
  std::replace(source.begin(), source.end(), '\t', ' ');
  // Blanks at the end show as nothing, but a row of them would pass for a row of the caret's
  // blanks, each of which counts 80 columns when the caret wraps.
  source.erase(source.find_last_not_of(' ') + 1);
  // For a line of blanks only, npos + 1 is 0 and the erase above empties it, leaving an empty row
  // here.
  out += source + "\n";
  // Column 5 gives four blanks and the caret; a column below 1 counts as 1.
  out += std::string(static_cast<size_t>(std::max(column, 1) - 1), ' ') + "^";
  // At column 80 the 79 blanks and the caret fill the row exactly.
  if (column % 80 == 0) out += "\n";
  return out;
}

}  // namespace korvan::tools
