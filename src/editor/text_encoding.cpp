// UTF-8 to code page 437 cells and back, strict on the way in so that the way out gives the same
// bytes: an overlong form, a surrogate or a cut sequence makes the file one of bytes.
#include "editor/text_encoding.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/cp437.h"

namespace korvan {
namespace {

// The UTF-8 bytes of the cells 80h to FFh, built once from the code page's one table.
struct UpperForms {
  std::array<std::array<uint8_t, 3>, 128> bytes{};
  std::array<uint8_t, 128> length{};
};

const UpperForms& Forms() {
  static const UpperForms forms = [] {
    UpperForms f;
    for (int cell = 0x80; cell <= 0xFF; ++cell) {
      std::string utf8;
      AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(cell)));
      f.length[cell - 0x80] = static_cast<uint8_t>(utf8.size());
      for (size_t i = 0; i < utf8.size(); ++i) {
        f.bytes[cell - 0x80][i] = static_cast<uint8_t>(utf8[i]);
      }
    }
    return f;
  }();
  return forms;
}

}  // namespace

int Utf8SequenceLength(std::span<const uint8_t> bytes, char32_t& codePoint) {
  if (bytes.empty()) return 0;
  const uint8_t lead = bytes[0];
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  int length = 0;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() < static_cast<size_t>(length)) return 0;
  if (bytes[1] < low || bytes[1] > high) return 0;
  char32_t cp = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (bytes[k] & 0x3F);
  }
  codePoint = cp;
  return length;
}

size_t SequenceStart(std::span<const uint8_t> bytes, size_t at) {
  for (size_t back = 1; back <= 3 && back <= at; ++back) {
    if ((bytes[at - back + 1] & 0xC0) != 0x80) break;  // not inside a sequence
    char32_t cp = 0;
    int length = Utf8SequenceLength(bytes.subspan(at - back), cp);
    if (length > static_cast<int>(back)) return at - back;
  }
  return at;
}

bool StartsWithUtf8Bom(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof kUtf8Bom &&
         std::equal(std::begin(kUtf8Bom), std::end(kUtf8Bom), bytes.begin());
}

uint8_t UpperCellOf(char32_t codePoint) {
  if (codePoint < 0x80) return 0;
  auto cell = UnicodeToCp437(codePoint);
  return cell && *cell >= 0x80 ? *cell : 0;
}

TextKind KindOfText(std::span<const uint8_t> bytes) {
  TextKind kind = TextKind::kAscii;
  for (size_t i = 0; i < bytes.size();) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    int length = Utf8SequenceLength(bytes.subspan(i), cp);
    if (length == 0) return TextKind::kNotUtf8;
    if (kind == TextKind::kAscii) kind = TextKind::kUtf8Cells;
    if (UpperCellOf(cp) == 0) kind = TextKind::kUtf8Outside;
    i += static_cast<size_t>(length);
  }
  return kind;
}

size_t DecodeUtf8Cells(uint8_t* data, size_t length) {
  size_t out = 0;
  for (size_t in = 0; in < length;) {
    if (data[in] < 0x80) {
      data[out++] = data[in++];
      continue;
    }
    char32_t cp = 0;
    int n = Utf8SequenceLength({data + in, length - in}, cp);
    uint8_t cell = n > 0 ? UpperCellOf(cp) : 0;
    if (cell == 0) {
      // Not a character with a cell: its bytes stay, every one of them.
      const size_t keep = n > 0 ? static_cast<size_t>(n) : 1;
      for (size_t k = 0; k < keep; ++k) data[out++] = data[in++];
      continue;
    }
    data[out++] = cell;
    in += static_cast<size_t>(n);
  }
  return out;
}

int Utf8LengthOfCell(uint8_t cell) {
  return cell < 0x80 ? 1 : Forms().length[cell - 0x80];
}

std::vector<uint8_t> EncodeUtf8Cells(std::span<const uint8_t> cells) {
  const UpperForms& forms = Forms();
  std::vector<uint8_t> out;
  out.reserve(cells.size() + cells.size() / 4);
  for (uint8_t cell : cells) {
    if (cell < 0x80) {
      out.push_back(cell);
      continue;
    }
    const auto& bytes = forms.bytes[cell - 0x80];
    out.insert(out.end(), bytes.begin(), bytes.begin() + forms.length[cell - 0x80]);
  }
  return out;
}

Conversion ConvertText(uint8_t* data, size_t& length, size_t capacity, uint8_t from, uint8_t to) {
  const bool fromCells = from != kUtf8BytesText, toCells = to != kUtf8BytesText;
  if (fromCells == toCells) return Conversion::kDone;
  std::span<const uint8_t> text(data, length);
  if (toCells) {
    const TextKind kind = KindOfText(text);
    if (to == kUtf8Text && kind != TextKind::kAscii && kind != TextKind::kUtf8Cells) {
      return Conversion::kNoCell;
    }
    length = DecodeUtf8Cells(data, length);
    return Conversion::kDone;
  }
  std::vector<uint8_t> encoded = EncodeUtf8Cells(text);
  if (encoded.size() > capacity) return Conversion::kNoRoom;
  std::copy(encoded.begin(), encoded.end(), data);
  length = encoded.size();
  return Conversion::kDone;
}

uint8_t EncodingOfBlockFile(std::span<const uint8_t> bytes) {
  return KindOfText(bytes) == TextKind::kNotUtf8 ? kCp437Text : kUtf8BytesText;
}

size_t CellsOfUtf8Bytes(std::span<const uint8_t> cells, size_t bytes) {
  size_t count = 0, taken = 0;
  while (count < cells.size() && cells[count] != '\r' && taken < bytes) {
    taken += static_cast<size_t>(Utf8LengthOfCell(cells[count++]));
  }
  return count;
}

void AppendUtf8Bytes(std::vector<uint8_t>& out, char32_t codePoint) {
  std::string utf8;
  AppendUtf8(utf8, codePoint);
  out.insert(out.end(), utf8.begin(), utf8.end());
}

}  // namespace korvan
