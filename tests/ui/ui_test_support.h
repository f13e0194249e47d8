// A headless machine with the user-interface services started, and the helpers the UI tests
// share: reference screens, a full heap.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "ui/screen_rows.h"
#include "ui/ui.h"

namespace korvan::testing {

struct UiRig {
  explicit UiRig(VideoAdapter adapter = VideoAdapter::kVga) : UiRig(Config(adapter)) {}
  explicit UiRig(const MachineConfig& config) : machine(host, config) { UiInit(ui); }
  static MachineConfig Config(VideoAdapter adapter, std::string startDirectory = {}) {
    MachineConfig c;
    c.heapBytes = 256 * 1024;
    c.adapter = adapter;
    c.printerSpooler = "none";
    c.startDirectory = std::move(startDirectory);
    return c;
  }
  // Switches the screen to 50 rows (43 on EGA) when `rows` is 50; 25 leaves it as it is.
  void UseRows(int rows) {
    if (rows != 50) return;
    settings.SetFlag(settings_offset::kLargeRows, true);
    ApplyRows(ui);
  }
  uint8_t AttrAt(int row, int col) const { return machine.video.At(row, col).attr; }
  std::string Chars(int row, int col, int count) const {
    return machine.video.ReadChars(row, col, count);
  }

  HeadlessHost host;
  Machine machine;
  Settings settings;
  Ui ui{machine, settings};
};

// Takes every block the heap can give until it has no room left; gives them back when it ends.
class HeapFiller {
 public:
  explicit HeapFiller(HeapArena& heap) : heap_(heap) {
    for (uint32_t size = heap.LargestFree(); size > 0; size = heap.LargestFree()) {
      uint8_t* block = heap.Allocate(size);
      if (block == nullptr) break;
      blocks_.push_back(block);
    }
  }
  ~HeapFiller() {
    for (uint8_t* b : blocks_) heap_.Free(b);
  }

 private:
  HeapArena& heap_;
  std::vector<uint8_t*> blocks_;
};

// The screen with trailing blanks cut from each row, rows joined by newlines.
inline std::string TrimmedScreen(const VideoMemory& video) {
  std::string out;
  for (int row = 1; row <= video.Rows(); ++row) {
    std::string line = video.RowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// A reference screen from tests/ui/screens/, rows as TrimmedScreen gives them.
inline std::string ReferenceScreen(const std::string& name) {
  const char* root = std::getenv("KORVAN_SOURCE_DIR");
  std::string path = std::string(root ? root : ".") + "/tests/ui/screens/" + name;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "missing reference screen " << path;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace korvan::testing
