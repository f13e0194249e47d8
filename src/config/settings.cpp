// Little-endian field access to the Settings image.
#include "config/settings.h"

#include <algorithm>

namespace korvan {

uint16_t Settings::Word(int offset) const {
  return static_cast<uint16_t>(image_[offset] | image_[offset + 1] << 8);
}

void Settings::SetWord(int offset, uint16_t value) {
  image_[offset] = static_cast<uint8_t>(value);
  image_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

int32_t Settings::Long(int offset) const {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | image_[offset + i];
  return static_cast<int32_t>(v);
}

void Settings::SetLong(int offset, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) image_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string Settings::Text(int offset, int fieldSize) const {
  int length = std::min<int>(image_[offset], fieldSize - 1);
  return std::string(reinterpret_cast<const char*>(&image_[offset + 1]), length);
}

void Settings::SetText(int offset, int fieldSize, std::string_view text) {
  auto length = static_cast<uint8_t>(std::min<size_t>(text.size(), fieldSize - 1));
  image_[offset] = length;
  std::copy_n(text.begin(), length, image_.begin() + offset + 1);
}

}  // namespace korvan
