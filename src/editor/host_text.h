// Line ends of text files on the host. The engine's text always has CR LF; a file whose lines
// end with LF alone is read with each LF taken as CR LF and written back with LF alone and no
// end mark, so that it comes back byte for byte. Files with CR LF (bare LFs among them taken
// as CR LF too) and new files are DOS text files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvan {

enum class LineEnds : uint8_t { kDos = 0, kLinux = 1 };

// kLinux when the bytes hold an LF and no CR LF pair.
LineEnds ClassifyLineEnds(std::span<const uint8_t> bytes);
// The engine's form: every LF not preceded by CR becomes CR LF.
std::vector<uint8_t> ToEngineText(std::span<const uint8_t> bytes);
// The Linux form: every CR LF becomes LF.
std::vector<uint8_t> ToLinuxText(std::span<const uint8_t> text);

}  // namespace korvan
