// Pascal as the syntax colours see it: the class of every byte of a line, what a line leaves open
// for the next one (a comment or a directive that goes on), and the colour of each class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvan {

enum class SyntaxClass : uint8_t { kPlain, kKeyword, kComment, kDirective, kString, kNumber };

// What the start of a line lies in. Comments do not nest, as the compiler reads them: inside
// one, only its own closing bracket counts.
using SyntaxState = uint8_t;
inline constexpr SyntaxState kOutsideComment = 0;
inline constexpr SyntaxState kInBraceComment = 1;  // { ... }
inline constexpr SyntaxState kInStarComment = 2;   // (* ... *)
inline constexpr SyntaxState kInBraceDirective = 3;
inline constexpr SyntaxState kInStarDirective = 4;

// Lexes line[0, n) from `state` and returns the state the line leaves for the next one; the
// class of byte i goes to classes[i] for i < classCount (classes may be null). Pre: the line
// holds no line end (a lone CR or LF is a character of it).
SyntaxState LexPascalLine(const uint8_t* line, size_t n, SyntaxState state, SyntaxClass* classes,
                          size_t classCount);

// .PAS, .PP, .INC, .DPR and .LPR, in any case: the files shown in syntax colours.
bool IsPascalFileName(std::string_view name);

// The attribute of a class in a window whose normal text has attribute `normal`: its
// background, and a foreground that reads on it.
uint8_t SyntaxAttribute(uint8_t normal, SyntaxClass c);

}  // namespace korvan
