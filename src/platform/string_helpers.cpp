// String helpers of the screens.
#include "platform/string_helpers.h"

#include <algorithm>

namespace korvan {

// A count of zero or less gives an empty string; PadLeft relies on this when the text is already
// wider than its field.
std::string Repeat(char ch, int count) {
  return count > 0 ? std::string(static_cast<size_t>(count), ch) : std::string();
}

// Only ever lengthens: a text wider than `width` comes back whole.
std::string PadRight(std::string_view text, int width, char fill) {
  std::string s(text);
  // Compared as int, because a negative width turned into size_t would be huge.
  if (static_cast<int>(s.size()) < width) s.append(static_cast<size_t>(width) - s.size(), fill);
  return s;
}

std::string PadLeft(std::string_view text, int width, char fill) {
  int len = static_cast<int>(text.size());
  return Repeat(fill, width - len) + std::string(text);
}

// A text that is too long is cut at the right. An odd blank goes to the right as well: "abc" in 8
// gets 2 before and 3 after.
std::string Centre(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string_view cut = text.substr(0, static_cast<size_t>(width));
  int left = (width - static_cast<int>(cut.size())) / 2;
  return PadRight(Repeat(' ', left) + std::string(cut), width);
}

// Cuts the middle out and marks the place with "~", keeping the extension: "LONGNAME.PAS" in 8
// becomes "LON~.PAS".
std::string Abbreviate(std::string_view text, int width) {
  if (width <= 0) return {};
  const size_t room = static_cast<size_t>(width);
  if (text.size() <= room) return std::string(text);
  const bool directory = text.back() == '\\';
  size_t dot = text.rfind('.');
  size_t keep = dot == std::string_view::npos ? 0 : text.size() - dot;
  if (directory) keep = std::max<size_t>(keep, 1);
  // An ending that takes more than half the room is given up: the same name in 7 becomes
  // "LONGNA~". A directory still keeps its closing backslash.
  if (keep * 2 > room) keep = directory ? 1 : 0;
  // In a width of 1 even the backslash has no place beside the "~"; without this the subtraction
  // below would wrap.
  if (keep + 1 > room) keep = 0;
  return std::string(text.substr(0, room - 1 - keep)) + "~" +
         std::string(text.substr(text.size() - keep));
}

// Only blanks are removed here and in TrimRight; tabs stay.
std::string TrimLeft(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
  size_t i = text.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

std::string Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

// Changes a to z only, whatever the locale; accented letters stay as they are.
char UpperChar(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string UpperCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = UpperChar(c);
  return s;
}

// Filled from the right, so higher digits that do not fit are dropped: 0x1234 in 2 digits is "34".
// `digits` must not be negative.
std::string HexForm(uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    s[static_cast<size_t>(i)] = kDigits[value & 15];
  return s;
}

// Like HexForm, one bit at a time: 5 in 4 digits is "0101".
std::string BinaryForm(uint32_t value, int digits) {
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 1) {
    if (value & 1) s[static_cast<size_t>(i)] = '1';
  }
  return s;
}

bool ParseNumber(std::string_view text, uint64_t max, uint64_t& out) {
  // Twelve digits stay far below the limit of 64 bits, so the sum cannot overflow; leading zeros
  // count towards the twelve.
  if (text.empty() || text.size() > 12) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  // `out` is written only on success and keeps its old value otherwise.
  if (value > max) return false;
  out = value;
  return true;
}

}  // namespace korvan
