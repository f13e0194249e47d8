// Conversions between the engine's CR LF lines and LF-only host files, and the end mark.
#include "editor/line_ends.h"

namespace korvan {

// Translates text between CR LF and LF-only line ends, and finds or adds the 1Ah end mark.
// Expansion runs in place, in a buffer the caller has sized by the lone LF count; the way back
// builds a new vector, to which the mark is added last.
bool IsLfOnlyText(std::span<const uint8_t> bytes) {
  bool anyLf = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0x0A) continue;
    if (i > 0 && bytes[i - 1] == 0x0D) return false;
    anyLf = true;
  }
  return anyLf;
}

size_t CountLoneLfs(std::span<const uint8_t> bytes) {
  size_t lone = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0x0A && (i == 0 || bytes[i - 1] != 0x0D)) ++lone;
  }
  return lone;
}

void ExpandLoneLfs(uint8_t* data, size_t length) {
  size_t out = length + CountLoneLfs({data, length});
  // Once `out` meets `in`, no lone LF is left ahead. 41 0A 42 starts with out 4: 42 goes to index
  // 3, then 0A and 0D fill 2 and 1.
  for (size_t in = length; in > 0 && out > in;) {
    uint8_t b = data[--in];
    data[--out] = b;
    if (b == 0x0A && (in == 0 || data[in - 1] != 0x0D)) data[--out] = 0x0D;
  }
}

std::vector<uint8_t> ToLfOnly(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0x0D && (i + 1 == bytes.size() || bytes[i + 1] == 0x0A)) {
      out.push_back(0x0A);
      ++i;  // the LF of the pair, if there is one
      continue;
    }
    out.push_back(bytes[i]);
  }
  return out;
}

size_t LengthBeforeEndMark(std::span<const uint8_t> bytes) {
  size_t end = bytes.size();
  size_t mark = end;
  while (end > 0 && (bytes[end - 1] == 0x1A || bytes[end - 1] == 0x00)) {
    // The earliest 1Ah of the trailing run wins: 41 00 1A 00 gives 2.
    if (bytes[--end] == 0x1A) mark = end;
  }
  return mark;
}

std::vector<uint8_t> FileBytes(std::span<const uint8_t> text, bool lfOnly, bool endMark) {
  std::vector<uint8_t> bytes;
  if (lfOnly) {
    const bool lastCr = !text.empty() && text.back() == 0x0D;
    bytes = ToLfOnly(lastCr ? text.first(text.size() - 1) : text);
    if (lastCr) bytes.push_back(0x0D);
  } else {
    bytes.assign(text.begin(), text.end());
  }
  if (endMark) bytes.push_back(0x1A);
  return bytes;
}

}  // namespace korvan
