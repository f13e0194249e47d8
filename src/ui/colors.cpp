// The colour items and their defaults.
#include "ui/colors.h"

namespace korvan {
namespace {

constexpr int kTextColorsInWindow = 81;
constexpr int kTextColorsInWindowType = 26;

int WindowColorOffset(int window, ColorItem item) {
  return settings_offset::kEditWindows + (window - 1) * settings_offset::kEditWindowSize +
         kTextColorsInWindow + item - kNormalTextColor;
}

int WindowTypeColorOffset(int type, ColorItem item) {
  return settings_offset::kWindowTypes + (type - 1) * settings_offset::kWindowTypeSize +
         kTextColorsInWindowType + item - kNormalTextColor;
}

}  // namespace

const std::array<ColorItemInfo, kColorItems>& ColorItemTable() {
  static constexpr std::array<ColorItemInfo, kColorItems> kTable = {{
      {"Normal text color", 7, 23},      {"Highlighted text", 15, 49},
      {"Marked text block", 112, 97},    {"Text error message", 112, 49},
      {"Normal background", 7, 7},       {"Status line color", 112, 117},
      {"Normal menu color", 7, 54},      {"Highlighted menu", 15, 61},
      {"Selected menu item", 112, 99},   {"Menu border color", 15, 54},
      {"Menu title color", 112, 52},     {"Normal message color", 112, 90},
      {"Highlighted message", 9, 81},    {"Selected message item", 15, 37},
      {"Message border color", 112, 90}, {"Message title color", 112, 84},
      {"Normal help color", 7, 33},      {"Highlighted help", 15, 45},
      {"Selected help item", 112, 18},   {"Help border color", 15, 33},
      {"Help title color", 112, 36},
  }};
  return kTable;
}

uint8_t WindowTextColor(const Settings& settings, int window, ColorItem item) {
  return settings.Byte(WindowColorOffset(window, item));
}

void SetWindowTextColor(Settings& settings, int window, ColorItem item, uint8_t attr) {
  settings.SetByte(WindowColorOffset(window, item), attr);
}

uint8_t WindowTypeTextColor(const Settings& settings, int type, ColorItem item) {
  return settings.Byte(WindowTypeColorOffset(type, item));
}

void SetWindowTypeTextColor(Settings& settings, int type, ColorItem item, uint8_t attr) {
  settings.SetByte(WindowTypeColorOffset(type, item), attr);
}

void ApplyDefaultColors(Settings& settings) {
  bool color = settings.Flag(settings_offset::kColorMonitor);
  const auto& table = ColorItemTable();
  auto value = [&](int item) {
    const ColorItemInfo& info = table[static_cast<size_t>(item - 1)];
    return color ? info.color : info.monochrome;
  };
  for (int item = kNormalBackground; item <= kHelpTitleColor; ++item) {
    settings.SetColor(static_cast<ColorItem>(item), value(item));
  }
  for (int item = kNormalTextColor; item <= kTextErrorMessage; ++item) {
    auto id = static_cast<ColorItem>(item);
    for (int w = 1; w <= kWindowCount; ++w) SetWindowTextColor(settings, w, id, value(item));
    for (int t = 1; t <= kWindowTypeCount; ++t)
      SetWindowTypeTextColor(settings, t, id, value(item));
  }
}

}  // namespace korvan
