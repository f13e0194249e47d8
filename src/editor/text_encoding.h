// Character encodings of text files on the host: the engine's text is always code page 437
// cells, while a Linux file holds UTF-8. A UTF-8 file whose every character has a cell is decoded
// at load and encoded back at save; any other file is taken byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvan {

// Encodings of a buffer's file: its bytes are the cells (code page 437 files, and every file
// that is not UTF-8); UTF-8 decoded into cells and encoded back at save; UTF-8 with characters
// code page 437 lacks, whose bytes are the cells and which takes typed characters as their UTF-8
// bytes.
inline constexpr uint8_t kCp437Text = 0;
inline constexpr uint8_t kUtf8Text = 1;
inline constexpr uint8_t kUtf8BytesText = 2;

inline constexpr uint8_t kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
// Whether the bytes begin with the byte order mark.
bool StartsWithUtf8Bom(std::span<const uint8_t> bytes);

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
// Text held in encoding `from` made into what a buffer in encoding `to` holds, in place in an
// area of `capacity` bytes: cells become UTF-8 for a buffer of UTF-8 bytes, UTF-8 becomes cells
// where code page 437 has them. A character without a cell stays as its UTF-8 bytes in a buffer
// of code page 437 bytes; a decoded UTF-8 buffer cannot hold it (kNoCell, nothing changed).
enum class Conversion : uint8_t { kDone, kNoRoom, kNoCell };
Conversion ConvertText(uint8_t* data, size_t& length, size_t capacity, uint8_t from, uint8_t to);
// The encoding a block file's bytes are read in: UTF-8 bytes when they are UTF-8, else code page
// 437 bytes.
uint8_t EncodingOfBlockFile(std::span<const uint8_t> bytes);

// How many of the cells, from the first, the first `bytes` bytes of their UTF-8 form hold: the
// cell a tool's byte column lands on. Stops at a CR.
size_t CellsOfUtf8Bytes(std::span<const uint8_t> cells, size_t bytes);

// Appends the UTF-8 bytes of a character.
void AppendUtf8Bytes(std::vector<uint8_t>& out, char32_t codePoint);

}  // namespace korvan
