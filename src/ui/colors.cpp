// The colour items' labels.
#include "ui/colors.h"

#include <array>

namespace korvan {

// Finds a colour item's label by its position in a fixed table. Item 1 is at index 0, so the table
// must keep the numeric order of ColorItem. The returned string is static and needs no freeing.
const char* ColorItemLabel(ColorItem item) {
  static constexpr std::array<const char*, kColorItems> kLabels = {
      "Normal text color",   "Highlighted text",      "Marked text block",
      "Text error message",  "Normal background",     "Status line color",
      "Normal menu color",   "Highlighted menu",      "Selected menu item",
      "Menu border color",   "Menu title color",      "Normal message color",
      "Highlighted message", "Selected message item", "Message border color",
      "Message title color", "Normal help color",     "Highlighted help",
      "Selected help item",  "Help border color",     "Help title color",
  };
  return kLabels[static_cast<size_t>(item - 1)];
}

}  // namespace korvan
