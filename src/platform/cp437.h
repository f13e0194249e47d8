// Code page 437, the PC character set: the glyph of every byte and the way back from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

char32_t Cp437ToUnicode(uint8_t code) noexcept;
// The code that shows `codePoint`, if code page 437 has it (a blank gives 20h).
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint) noexcept;

void AppendUtf8(std::string& out, char32_t codePoint);
std::string Cp437ToUtf8(std::string_view text);
// Characters without a CP437 form, and malformed UTF-8, become '?'.
std::string Utf8ToCp437(std::string_view text);

}  // namespace korvan
