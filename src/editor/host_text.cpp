// Converting between the engine's CR LF text and Linux text files.
#include "editor/host_text.h"

namespace korvan {

LineEnds ClassifyLineEnds(std::span<const uint8_t> bytes) {
  bool lf = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0x0A) continue;
    // One pair settles it, even after bare LFs, so kLinux can only be decided at the end.
    if (i > 0 && bytes[i - 1] == 0x0D) return LineEnds::kDos;
    lf = true;
  }
  return lf ? LineEnds::kLinux : LineEnds::kDos;
}

std::vector<uint8_t> ToEngineText(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The test looks at the input, not the output, so of two LFs in a row each gets its own CR.
    if (bytes[i] == 0x0A && (i == 0 || bytes[i - 1] != 0x0D)) out.push_back(0x0D);
    out.push_back(bytes[i]);
  }
  return out;
}

std::vector<uint8_t> ToLinuxText(std::span<const uint8_t> text) {
  std::vector<uint8_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the CR directly before an LF is dropped: CR CR LF becomes CR LF, and a CR at the end
    // stays.
    if (text[i] == 0x0D && i + 1 < text.size() && text[i + 1] == 0x0A) continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace korvan
