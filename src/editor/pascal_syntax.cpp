// The Pascal lexer of the syntax colours, the reserved words it knows and the colour scheme.
#include "editor/pascal_syntax.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace korvan {
namespace {

// The reserved words of Turbo Pascal 7 and of Free Pascal's modes, sorted.
// clang-format off
constexpr std::string_view kReservedWords[] = {
    "absolute", "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor",
    "destructor", "dispinterface", "div", "do", "downto", "else", "end", "except", "exports",
    "file", "finalization", "finally", "for", "function", "goto", "if", "implementation", "in",
    "inherited", "initialization", "inline", "interface", "is", "label", "library", "mod", "nil",
    "not", "object", "of", "on", "operator", "or", "out", "packed", "procedure", "program",
    "property", "raise", "record", "reintroduce", "repeat", "resourcestring", "self", "set", "shl",
    "shr", "string", "then", "threadvar", "to", "try", "type", "unit", "until", "uses", "var",
    "while", "with", "xor"};
// clang-format on
static_assert(std::ranges::is_sorted(kReservedWords));
constexpr size_t kLongestReservedWord = 14;

bool IsLetter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(uint8_t c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// For each first letter, the lengths its reserved words have (bit n for length n): most
// identifiers are told apart by these alone, which matters as every row drawn is lexed.
constexpr std::array<uint16_t, 26> kLengthsByLetter = [] {
  std::array<uint16_t, 26> lengths{};
  for (std::string_view word : kReservedWords) lengths[word[0] - 'a'] |= 1u << word.size();
  return lengths;
}();

char Lower(uint8_t c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

bool IsReservedWord(const uint8_t* word, size_t n) {
  if (n < 2 || n > kLongestReservedWord) return false;
  const char first = Lower(word[0]);
  if (first < 'a' || first > 'z' || (kLengthsByLetter[first - 'a'] & (1u << n)) == 0) return false;
  std::array<char, kLongestReservedWord> lower{};
  for (size_t i = 0; i < n; ++i) lower[i] = Lower(word[i]);
  return std::ranges::binary_search(kReservedWords, std::string_view(lower.data(), n));
}

// Writes the classes of one run of bytes and tells where the run ends.
class Classes {
 public:
  Classes(SyntaxClass* classes, size_t count) : classes_(classes), count_(classes ? count : 0) {}
  void Mark(size_t from, size_t to, SyntaxClass c) {
    to = std::min(to, count_);
    for (size_t i = from; i < to; ++i) classes_[i] = c;
  }

 private:
  SyntaxClass* classes_;
  size_t count_;
};

// The end of the run of digits from `at` on.
size_t SkipDigits(const uint8_t* line, size_t n, size_t at, bool (*isDigit)(uint8_t)) {
  while (at < n && isDigit(line[at])) ++at;
  return at;
}

bool IsBinaryDigit(uint8_t c) {
  return c == '0' || c == '1';
}
bool IsOctalDigit(uint8_t c) {
  return c >= '0' && c <= '7';
}

// A decimal number at `at`: digits, a fraction only when a digit follows the point (so 1..10 is
// a range), an exponent only when a digit follows it.
size_t DecimalEnd(const uint8_t* line, size_t n, size_t at) {
  at = SkipDigits(line, n, at, IsDigit);
  if (at + 1 < n && line[at] == '.' && IsDigit(line[at + 1])) {
    at = SkipDigits(line, n, at + 1, IsDigit);
  }
  if (at < n && (line[at] == 'e' || line[at] == 'E')) {
    size_t digits = at + 1;
    if (digits < n && (line[digits] == '+' || line[digits] == '-')) ++digits;
    if (digits < n && IsDigit(line[digits])) at = SkipDigits(line, n, digits, IsDigit);
  }
  return at;
}

// The end of a quoted string whose opening quote is at `at`: after its closing quote, or the
// line's end for one left open. Two quotes inside stand for one.
size_t QuotedEnd(const uint8_t* line, size_t n, size_t at) {
  for (size_t i = at + 1; i < n; ++i) {
    if (line[i] != '\'') continue;
    if (i + 1 < n && line[i + 1] == '\'') {
      ++i;
      continue;
    }
    return i + 1;
  }
  return n;
}

// The end of a character code at `at` (#13, #$1B, #%101), or `at` when none starts there.
size_t CharacterCodeEnd(const uint8_t* line, size_t n, size_t at) {
  if (at + 1 >= n) return at;
  uint8_t c = line[at + 1];
  if (IsDigit(c)) return SkipDigits(line, n, at + 1, IsDigit);
  if (at + 2 < n && c == '$' && IsHexDigit(line[at + 2])) {
    return SkipDigits(line, n, at + 2, IsHexDigit);
  }
  if (at + 2 < n && c == '%' && IsBinaryDigit(line[at + 2])) {
    return SkipDigits(line, n, at + 2, IsBinaryDigit);
  }
  return at;
}

struct CommentRun {
  size_t end;
  bool closed;
};

// The comment or directive that `state` lies in, from `at` on: it ends after its closing bracket,
// or at n when the line does not close it.
CommentRun CommentEnd(const uint8_t* line, size_t n, size_t at, SyntaxState state) {
  if (state == kInBraceComment || state == kInBraceDirective) {
    const void* close = at < n ? std::memchr(line + at, '}', n - at) : nullptr;
    if (close == nullptr) return {n, false};
    return {static_cast<size_t>(static_cast<const uint8_t*>(close) - line) + 1, true};
  }
  for (size_t i = at; i + 1 < n; ++i) {
    const void* star = std::memchr(line + i, '*', n - 1 - i);
    if (star == nullptr) break;
    i = static_cast<size_t>(static_cast<const uint8_t*>(star) - line);
    if (line[i + 1] == ')') return {i + 2, true};
  }
  return {n, false};
}

bool IsDirective(SyntaxState state) {
  return state == kInBraceDirective || state == kInStarDirective;
}

// The bytes that can open a comment, a directive or a string: no other token holds them, so the
// state a line leaves depends on them alone.
constexpr std::array<bool, 256> kOpeners = [] {
  std::array<bool, 256> openers{};
  for (uint8_t c : {'{', '(', '/', '\''}) openers[c] = true;
  return openers;
}();

// LexPascalLine without the classes: only what opens and closes comments and strings is read,
// which is what scanning a long text for the state at a line start needs.
SyntaxState StateAfter(const uint8_t* line, size_t n, SyntaxState state) {
  size_t at = 0;
  while (at < n) {
    if (state != kOutsideComment) {
      CommentRun run = CommentEnd(line, n, at, state);
      if (!run.closed) return state;
      state = kOutsideComment;
      at = run.end;
      continue;
    }
    while (at < n && !kOpeners[line[at]]) ++at;
    if (at == n) break;
    const uint8_t c = line[at];
    const uint8_t after = at + 1 < n ? line[at + 1] : 0;
    if (c == '{') {
      state = after == '$' ? kInBraceDirective : kInBraceComment;
      at += 1;
    } else if (c == '(' && after == '*') {
      state = at + 2 < n && line[at + 2] == '$' ? kInStarDirective : kInStarComment;
      at += 2;
    } else if (c == '/' && after == '/') {
      return kOutsideComment;
    } else if (c == '\'') {
      at = QuotedEnd(line, n, at);
    } else {
      ++at;
    }
  }
  return state;
}

}  // namespace

SyntaxState LexPascalLine(const uint8_t* line, size_t n, SyntaxState state, SyntaxClass* classes,
                          size_t classCount) {
  if (classes == nullptr) return StateAfter(line, n, state);
  Classes out(classes, classCount);
  size_t at = 0;
  while (at < n) {
    uint8_t c = line[at];
    size_t end = at + 1;
    // A comment or directive: the one the line starts in, or one that opens here.
    size_t from = at;
    if (state == kOutsideComment && c == '{') {
      state = end < n && line[end] == '$' ? kInBraceDirective : kInBraceComment;
      from = end;
    } else if (state == kOutsideComment && c == '(' && end < n && line[end] == '*') {
      state = end + 1 < n && line[end + 1] == '$' ? kInStarDirective : kInStarComment;
      from = end + 1;
    }
    if (state != kOutsideComment) {
      CommentRun run = CommentEnd(line, n, from, state);
      out.Mark(at, run.end, IsDirective(state) ? SyntaxClass::kDirective : SyntaxClass::kComment);
      if (!run.closed) return state;
      state = kOutsideComment;
      at = run.end;
      continue;
    }
    SyntaxClass cls = SyntaxClass::kPlain;
    if (c == '/' && end < n && line[end] == '/') {
      out.Mark(at, n, SyntaxClass::kComment);
      return kOutsideComment;
    }
    if (c == '\'') {
      end = QuotedEnd(line, n, at);
      cls = SyntaxClass::kString;
    } else if (c == '#') {
      end = std::max(end, CharacterCodeEnd(line, n, at));
      if (end > at + 1) cls = SyntaxClass::kString;
    } else if (IsDigit(c)) {
      end = DecimalEnd(line, n, at);
      cls = SyntaxClass::kNumber;
    } else if (c == '$' && end < n && IsHexDigit(line[end])) {
      end = SkipDigits(line, n, end, IsHexDigit);
      cls = SyntaxClass::kNumber;
    } else if (c == '%' && end < n && IsBinaryDigit(line[end])) {
      end = SkipDigits(line, n, end, IsBinaryDigit);
      cls = SyntaxClass::kNumber;
    } else if (c == '&' && end < n && IsOctalDigit(line[end])) {
      end = SkipDigits(line, n, end, IsOctalDigit);
      cls = SyntaxClass::kNumber;
    } else if (c == '&' && end < n && IsLetter(line[end])) {
      // &begin is an identifier named begin.
      while (end < n && (IsLetter(line[end]) || IsDigit(line[end]))) ++end;
    } else if (IsLetter(c)) {
      while (end < n && (IsLetter(line[end]) || IsDigit(line[end]))) ++end;
      if (IsReservedWord(line + at, end - at)) cls = SyntaxClass::kKeyword;
    }
    out.Mark(at, end, cls);
    at = end;
  }
  return state;
}

bool IsPascalFileName(std::string_view name) {
  size_t dot = name.find_last_of(".\\:/");
  if (dot == std::string_view::npos || name[dot] != '.') return false;
  std::string_view extension = name.substr(dot + 1);
  for (std::string_view pascal : {"PAS", "PP", "INC", "DPR", "LPR"}) {
    if (extension.size() != pascal.size()) continue;
    bool same = true;
    for (size_t i = 0; i < pascal.size() && same; ++i) {
      char c = extension[i];
      same = (c >= 'a' && c <= 'z' ? c - 32 : c) == pascal[i];
    }
    if (same) return true;
  }
  return false;
}

uint8_t SyntaxAttribute(uint8_t normal, SyntaxClass c) {
  if (c == SyntaxClass::kPlain) return normal;
  // By class: bright colours on black, blue, red and magenta; dark ones on the light
  // backgrounds (green, cyan, brown, light grey).
  constexpr std::array<uint8_t, 6> kOnDark{0, 0x0F, 0x03, 0x0D, 0x0E, 0x0A};
  constexpr std::array<uint8_t, 6> kOnLight{0, 0x01, 0x08, 0x05, 0x04, 0x06};
  const uint8_t background = (normal >> 4) & 0x07;
  const bool dark = background == 0 || background == 1 || background == 4 || background == 5;
  uint8_t foreground = (dark ? kOnDark : kOnLight)[static_cast<size_t>(c)];
  if (foreground == background) foreground = normal & 0x0F;
  return static_cast<uint8_t>((normal & 0xF0) | foreground);
}

}  // namespace korvan
