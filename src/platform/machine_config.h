// The settings of the emulated PC, read from KORVAN_* environment variables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvan {

enum class VideoAdapter { kMonochrome, kCga, kEga, kVga };

// Colour or monochrome text mode, the 8x8-font row counts, and CGA snow follow from the adapter.
bool AdapterHasColor(VideoAdapter adapter) noexcept;
// 50 on VGA, 43 on EGA, 25 (no taller mode) on CGA and monochrome.
int AdapterMaxRows(VideoAdapter adapter) noexcept;
bool AdapterHasSnow(VideoAdapter adapter) noexcept;

struct MachineConfig {
  // Conventional memory free for the heap: room for six edit buffers beside the working memory.
  uint32_t heapBytes = 6 * 65954 + 16384 + 32768;
  uint32_t emsKb = 1024;  // 0: no EMS driver
  VideoAdapter adapter = VideoAdapter::kVga;
};

// Reads the KORVAN_* settings through `getenv` (the process environment by default). Returns
// the configuration, or nothing with `error` naming the bad setting and what it takes.
std::optional<MachineConfig> ReadMachineConfig(
    std::string& error, const std::function<const char*(const char*)>& getenv = nullptr);

}  // namespace korvan
