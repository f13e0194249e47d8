// The message file read into the message list: fields checked one by one, so that garbage, an odd
// number or a huge file gives fewer messages and never a wrong place.
#include "compiler/build_messages.h"

#include <algorithm>
#include <array>

#include "compiler/error_location.h"

namespace korvan {
namespace {

constexpr size_t kFieldCount = 6;
constexpr size_t kMaxHeading = 76;  // what a message box line and the status row hold
constexpr size_t kMaxFileName = 76;

bool KindOf(std::string_view word, BuildMessage::Kind& kind) {
  if (word == "Error" || word == "Fatal") {
    kind = BuildMessage::kError;
  } else if (word == "Warning") {
    kind = BuildMessage::kWarning;
  } else if (word == "Note") {
    kind = BuildMessage::kNote;
  } else if (word == "Hint") {
    kind = BuildMessage::kHint;
  } else {
    return false;
  }
  return true;
}

// Six fields parted by tabs: kind, line, column, file, number, text. On false `m` may be half
// filled and must be thrown away.
bool ParseLine(std::string_view line, BuildMessage& m) {
  std::array<std::string_view, kFieldCount> fields;
  for (size_t i = 0; i < kFieldCount; ++i) {
    // The last field takes the rest of the line, so tabs inside the message text don't split it;
    // they become spaces below.
    size_t tab = i + 1 < kFieldCount ? line.find('\t') : std::string_view::npos;
    if (i + 1 < kFieldCount && tab == std::string_view::npos) return false;
    fields[i] = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  }
  if (!KindOf(fields[0], m.kind) || fields[3].size() > kMaxFileName) return false;
  m.line = LineNumber(fields[1]);
  m.column = LineNumber(fields[2]);
  m.file = std::string(fields[3]);
  std::string text(fields[5]);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  // A fatal error is listed as "Error", and a number LineNumber refuses shows as 0.
  std::string heading = std::string(fields[0] == "Fatal" ? "Error" : fields[0]) + " " +
                        std::to_string(LineNumber(fields[4])) + ": " + text;
  if (heading.back() != '.') heading += '.';
  // Cut after the full stop is added, so a heading over 76 characters ends without it.
  m.heading = heading.substr(0, kMaxHeading);
  return true;
}

std::string Counted(size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

bool HasBuildMessageSignature(std::string_view text) {
  return text.substr(0, kBuildMessageSignature.size()) == kBuildMessageSignature;
}

BuildMessages ParseBuildMessages(std::string_view text) {
  BuildMessages messages;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    BuildMessage m;
    // The signature line has no tabs, so it falls out here like any line that is no message;
    // `dropped` counts only well-formed ones.
    if (!ParseLine(line, m)) continue;
    if (messages.list.size() >= kMaxBuildMessages) {
      ++messages.dropped;
      continue;
    }
    messages.list.push_back(std::move(m));
  }
  messages.current = messages.list.size();
  return messages;
}

void AlignWithScreenError(BuildMessages& messages, const ErrorPosition& screen) {
  messages.current = messages.list.size();
  // A run-time error's target is no message of the build.
  if (screen.column == 0 || screen.message == kTargetFound) return;
  auto error = std::find_if(messages.list.begin(), messages.list.end(),
                            [](const BuildMessage& m) { return m.kind == BuildMessage::kError; });
  if (error == messages.list.end()) {
    BuildMessage m;
    m.file = screen.file;
    m.line = screen.line;
    m.column = screen.column;
    m.heading = screen.message;
    // The iterator insert returns stays good even if the vector moved its storage; the new entry
    // keeps the default kind, kError.
    error = messages.list.insert(messages.list.begin(), std::move(m));
  }
  messages.current = static_cast<size_t>(error - messages.list.begin());
}

std::string BuildMessageSummary(const BuildMessages& messages) {
  std::array<size_t, 4> counts{};
  for (const BuildMessage& m : messages.list) ++counts[m.kind];
  // Indexed by Kind, so the words must keep the enum's order.
  static constexpr const char* kWords[] = {"error", "warning", "note", "hint"};
  std::string summary;
  for (size_t k = 0; k < counts.size(); ++k) {
    if (counts[k] == 0) continue;
    if (!summary.empty()) summary += ", ";
    summary += Counted(counts[k], kWords[k]);
  }
  if (messages.dropped > 0) summary += " and " + std::to_string(messages.dropped) + " more";
  return summary;
}

// The caller keeps `index` below list.size(). Without a line number the column is left out too.
std::string BuildMessagePlace(const BuildMessages& messages, size_t index) {
  const BuildMessage& m = messages.list[index];
  std::string place = std::to_string(index + 1) + " of " + std::to_string(messages.list.size());
  if (m.file.empty()) return place;
  place += "  " + m.file;
  if (m.line > 0) {
    place += "(" + std::to_string(m.line);
    if (m.column > 0) place += "," + std::to_string(m.column);
    place += ")";
  }
  return place;
}

uint16_t MessageTextPosition(const uint8_t* text, uint16_t length, uint16_t line, uint16_t column) {
  const uint16_t start = ErrorTextPosition(text, length, line, 1);
  const uint8_t* end = std::find(text + start, text + length, '\r');
  uint32_t lineLength = static_cast<uint32_t>(end - text) - start;
  return static_cast<uint16_t>(start + std::min<uint32_t>(column > 0 ? column - 1 : 0, lineLength));
}

}  // namespace korvan
