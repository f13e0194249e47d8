// Line ends and end marks of text files on the host: the engine's text always ends lines with
// CR LF, while a Linux file ends them with LF alone; a DOS file often ends with the mark 1Ah, a
// Linux file has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvan {

// A file written back with LF alone and no trailing 1Ah: it has LFs and no CR LF pair.
bool IsLfOnlyText(std::span<const uint8_t> bytes);

// LFs with no CR before them; each becomes CR LF in the engine's text.
size_t CountLoneLfs(std::span<const uint8_t> bytes);

// Turns each lone LF of data[0, length) into CR LF in place, from the back.
// Pre: the area holds length + CountLoneLfs(data[0, length)) bytes.
void ExpandLoneLfs(uint8_t* data, size_t length);

// The length of the bytes before their end mark: the 1Ah after which only more 1Ah and NUL bytes
// follow, if there is one. A 1Ah with other bytes after it is a character of the text.
size_t LengthBeforeEndMark(std::span<const uint8_t> bytes);

// The bytes a file is written with: the text with LF alone for CR LF when `lfOnly` (a CR that
// ends the text stays: its LF was never there), then the end mark 1Ah when `endMark`.
std::vector<uint8_t> FileBytes(std::span<const uint8_t> text, bool lfOnly, bool endMark);

// The engine's lines as a Linux file holds them: each CR LF becomes LF, and so does a CR that ends
// the bytes (a line whose LF lies beyond them).
std::vector<uint8_t> ToLfOnly(std::span<const uint8_t> bytes);

}  // namespace korvan
