// Character encodings of text files on the host: the engine's text is always code page 437
// cells, while a Linux file holds UTF-8. A UTF-8 file whose every character has a cell is decoded
// at load and encoded back at save; any other file is taken byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvan {

inline constexpr uint8_t kUtf8Bom[] = {0xEF, 0xBB, 0xBF};

// What a file's bytes are, looked at once as a whole.
enum class TextKind : uint8_t {
  kAscii,        // no byte above 7Fh: any encoding reads it alike
  kUtf8Cells,    // valid UTF-8 whose characters beyond ASCII all have a cell from 80h to FFh
  kUtf8Outside,  // valid UTF-8 with characters code page 437 lacks (or has only as 00h-7Fh)
  kNotUtf8,      // code page 437 bytes, Latin-1, binary: bytes
};
TextKind KindOfText(std::span<const uint8_t> bytes);

// The length of the well-formed UTF-8 sequence at the start of `bytes` (shortest form, no
// surrogates, nothing above U+10FFFF), or 0 when it is not one or is cut short.
int Utf8SequenceLength(std::span<const uint8_t> bytes, char32_t& codePoint);

// Where the character holding byte `at` starts: at itself, or the lead byte of the well-formed
// sequence that `at` lies inside.
size_t SequenceStart(std::span<const uint8_t> bytes, size_t at);

// The cell of a character beyond ASCII when code page 437 has it from 80h to FFh, else 0.
uint8_t UpperCellOf(char32_t codePoint);

// Decodes in place every well-formed sequence whose character has an upper cell; every other
// byte stays as it is. Returns the new length (never more than `length`).
size_t DecodeUtf8Cells(uint8_t* data, size_t length);

// The UTF-8 bytes of the cells: ASCII and control cells as they are, cells from 80h as the
// character code page 437 shows there.
std::vector<uint8_t> EncodeUtf8Cells(std::span<const uint8_t> cells);
// The bytes the cell takes in UTF-8 (1 to 3).
int Utf8LengthOfCell(uint8_t cell);
// Appends the UTF-8 bytes of a character.
void AppendUtf8Bytes(std::vector<uint8_t>& out, char32_t codePoint);

}  // namespace korvan
