// Fuzz target: bytes a UTF-8 file of cells is taken for decode into cells that encode back to
// the very same bytes; any other bytes are left as they are. Read as cells, the input encodes
// to UTF-8 that decodes back to it. A split point never lands inside a character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "editor/text_encoding.h"

#include "fuzz_require.h"

using namespace korvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  const TextKind kind = KindOfText(input);

  std::vector<uint8_t> cells(input.begin(), input.end());
  cells.resize(DecodeUtf8Cells(cells.data(), cells.size()));
  Require(cells.size() <= size);
  if (kind == TextKind::kAscii || kind == TextKind::kUtf8Cells) {
    Require(EncodeUtf8Cells(cells) == std::vector<uint8_t>(input.begin(), input.end()));
    Require((kind == TextKind::kAscii) == (cells.size() == size));
  }
  if (kind == TextKind::kNotUtf8) {
    // Taken as bytes: the buffer of code page 437 bytes converts nothing.
    std::vector<uint8_t> bytes(input.begin(), input.end());
    size_t length = bytes.size();
    Require(ConvertText(bytes.data(), length, length, kCp437Text, kUtf8Text) == Conversion::kDone);
    Require(length == size && std::equal(bytes.begin(), bytes.end(), input.begin()));
  }

  // The input as cells: their UTF-8 is what a file of cells decodes from.
  std::vector<uint8_t> encoded = EncodeUtf8Cells(input);
  const TextKind encodedKind = KindOfText(encoded);
  Require(encodedKind == TextKind::kAscii || encodedKind == TextKind::kUtf8Cells);
  size_t decodedLength = DecodeUtf8Cells(encoded.data(), encoded.size());
  Require(decodedLength == size && std::equal(input.begin(), input.end(), encoded.begin()));
  Require(CellsOfUtf8Bytes(input, SIZE_MAX) <= size);

  for (size_t at = 0; at < size; ++at) {
    const size_t start = SequenceStart(input, at);
    Require(start <= at && at - start <= 3);
    if (start < at) {
      char32_t cp = 0;
      Require(Utf8SequenceLength(input.subspan(start), cp) > static_cast<int>(at - start));
    }
  }
  return 0;
}
