// Turbo Pascal switches read as the command-line compiler reads them, mapped onto fpc.
#include "tpc_options.h"

#include <cctype>

namespace korvan::tools {
namespace {

// toupper is defined only for unsigned char values and EOF, so each char is cast first; a negative
// char from an accented letter would be undefined behaviour.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Empty items are dropped: "A;;B;" gives "A" and "B", and an empty list gives nothing, so a bare
// /U or /D adds no switch or directory.
std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> items;
  size_t start = 0;
  // With no further ';' the end becomes list.size() and start moves one past it, which is what
  // ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    std::string item(list.substr(start, end - start));
    if (!item.empty()) items.push_back(item);
    start = end + 1;
  }
  return items;
}

// The fpc switch of a directive with a plus or minus, or nothing when fpc has no equivalent.
const char* DirectiveSwitch(char letter) {
  switch (letter) {
    case 'R':
      return "-Cr";
    case 'S':
      return "-Ct";
    case 'I':
      return "-Ci";
    case 'D':
      return "-gl";
    default:
      return nullptr;
  }
}

// `body` is the text after "/$"; `whole` is the complete argument, kept so that an error or
// ignored entry shows what was typed.
void ApplyDirective(TpcOptions& o, std::string_view body, std::string_view whole) {
  std::string upper = Upper(body);
  // Exactly one letter and a sign: "R+,S-" is too long for this branch and ends as an error, while
  // an unmapped letter such as "N+" is only noted as ignored.
  if (upper.size() == 2 && (upper[1] == '+' || upper[1] == '-')) {
    if (const char* sw = DirectiveSwitch(upper[0])) {
      // "/$R+" becomes "-Cr" and "/$R-" becomes "-Cr-".
      o.fpcSwitches.push_back(std::string(sw) + (upper[1] == '+' ? "" : "-"));
    } else {
      o.ignored.emplace_back(whole);
    }
    return;
  }
  if (!upper.empty() && upper[0] == 'M') {
    // For "M16384,0,655360" the comma is at 6, so 5 characters from index 1 give "16384"; without
    // a comma the rest of the text is taken.
    std::string stack = upper.substr(
        1, upper.find(',') == std::string::npos ? std::string::npos : upper.find(',') - 1);
    bool digits = !stack.empty();
    for (char c : stack) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) {
      o.error = std::string(whole);
      return;
    }
    // The stack goes to fpc; the heap limits have no counterpart there.
    o.fpcSwitches.push_back("-Cs" + stack);
    return;
  }
  o.error = std::string(whole);
}

}  // namespace

// Each group needs one to four hexadecimal digits; a second colon lands in the second group and
// fails the digit test.
std::optional<unsigned long> ParseFindAddress(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  unsigned long parts[2] = {0, 0};
  std::string_view groups[2] = {text.substr(0, colon), text.substr(colon + 1)};
  for (int i = 0; i < 2; ++i) {
    // Four digits keep a group below 65536, so the offset cannot carry into the segment.
    if (groups[i].empty() || groups[i].size() > 4) return std::nullopt;
    for (char c : groups[i]) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
      parts[i] = parts[i] * 16 + static_cast<unsigned long>(
                                     std::isdigit(static_cast<unsigned char>(c))
                                         ? c - '0'
                                         : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
  }
  // "3B0A:0CF6" gives 15114 * 65536 + 3318 = 990514422, which is 0x3B0A0CF6.
  return parts[0] * 65536ul + parts[1];
}

// Later arguments build on earlier ones: a new file name or /E replaces the old one, while
// switches and directories accumulate. An error stays set even if valid arguments follow.
void ApplyTpcArgument(TpcOptions& o, std::string_view arg) {
  if (arg.empty()) return;
  if (arg[0] != '/' && arg[0] != '-') {
    o.source = std::string(arg);
    return;
  }
  std::string_view body = arg.substr(1);
  if (body.empty()) {
    o.error = std::string(arg);
    return;
  }
  // Only the switch letter is folded to upper case; `value` keeps its case for defines and paths.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(body[0])));
  std::string_view value = body.substr(1);
  switch (letter) {
    case '$':
      ApplyDirective(o, value, arg);
      return;
    case 'B':
      o.fpcSwitches.push_back("-B");
      return;
    case 'M':  // fpc makes by default
    case 'Q':
      return;
    case 'V':
      o.fpcSwitches.push_back("-g");
      return;
    case 'G':
      o.fpcSwitches.push_back("-Xm");
      return;
    case 'D':
      for (const std::string& define : SplitList(value)) o.fpcSwitches.push_back("-d" + define);
      return;
    case 'U':
      for (const std::string& dir : SplitList(value)) o.unitDirs.push_back(dir);
      return;
    case 'I':
      for (const std::string& dir : SplitList(value)) o.includeDirs.push_back(dir);
      return;
    case 'O':
      for (const std::string& dir : SplitList(value)) o.objectDirs.push_back(dir);
      return;
    case 'E':
      o.exeDir = std::string(value);
      return;
    case 'F':
      o.findAddress = ParseFindAddress(value);
      if (!o.findAddress) o.error = std::string(arg);
      return;
    case 'L':  // the link buffer: fpc's linker needs no choice
    case 'T':  // the compiler's own directory
      o.ignored.emplace_back(arg);
      return;
    default:
      o.error = std::string(arg);
      return;
  }
}

void ApplySwitchFile(TpcOptions& o, std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Drops the CR of DOS line ends and the Ctrl-Z end-of-file mark, which alone on a last line
    // would otherwise be taken as the source file name.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\x1A'))
      line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (!line.empty()) ApplyTpcArgument(o, line);
    start = end + 1;
  }
}

std::vector<std::string> FpcSwitches(const TpcOptions& o, bool lineInfo) {
  // Warnings, notes and hints as well as errors, for the message file; the screen shows the
  // first error only.
  std::vector<std::string> args = {"-Mtp", "-vqeibwnh"};
  args.insert(args.end(), o.fpcSwitches.begin(), o.fpcSwitches.end());
  // Added last, so it follows any "-gl-" that "/$D-" put among the switches.
  if (lineInfo) args.push_back("-gl");
  return args;
}

}  // namespace korvan::tools
