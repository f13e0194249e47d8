// String helpers of the screens: repeated characters, padding and centring, trimming,
// hexadecimal and binary forms, upper case. Strings hold CP437 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

std::string Repeat(char ch, int count);
// Blanks (or `fill`) appended up to `width`; a longer text is kept whole.
std::string PadRight(std::string_view text, int width, char fill = ' ');
std::string PadLeft(std::string_view text, int width, char fill = ' ');
// The text in the middle of `width` blanks, the odd blank on the right; cut to `width`.
std::string Centre(std::string_view text, int width);
// The text cut to `width` with a "~" where it was cut. The extension (from the last full stop)
// and a final "\" stay in view when they take at most half the width, so a cut file name still
// shows its kind.
std::string Abbreviate(std::string_view text, int width);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
// Upper-cases the ASCII letters only, as DOS does.
char UpperChar(char ch);
std::string UpperCase(std::string_view text);
// `digits` hexadecimal digits in upper case, leading zeros kept.
std::string HexForm(uint32_t value, int digits);
// Decimal digits only (at most 12), of a value up to `max`: true with the value in `out`.
bool ParseNumber(std::string_view text, uint64_t max, uint64_t& out);
// `digits` binary digits, leading zeros kept.
std::string BinaryForm(uint32_t value, int digits);

}  // namespace korvan
