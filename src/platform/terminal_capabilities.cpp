// Terminal capabilities from the compiled terminfo entry, read here: the program needs three of
// them, and a terminal library would be loaded and mapped at every start for that.
#include "platform/terminal_capabilities.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {
namespace {

// Entries of the terminfo format: the legacy one with 16-bit numbers, and the one with 32-bit
// numbers that ncurses writes where a number does not fit in 16 bits.
constexpr int kMagic16 = 0432, kMagic32 = 01036;
// Places in the standard order of the capabilities.
constexpr int kBackColorErase = 28;  // bce
constexpr int kRestoreCursor = 126;  // rc
constexpr int kSaveCursor = 128;     // sc
// Larger than any entry.
constexpr std::streamsize kMaxEntry = 1 << 16;

int Short(std::string_view bytes, size_t at) {
  auto low = static_cast<uint8_t>(bytes[at]), high = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(low | high << 8);
}

// The entry's flags and strings, as they stand in the file; empty when it is not an entry.
class Entry {
 public:
  explicit Entry(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() < 12) return;
    const int magic = Short(bytes_, 0);
    if (magic != kMagic16 && magic != kMagic32) return;
    const int names = Short(bytes_, 2), flags = Short(bytes_, 4), numbers = Short(bytes_, 6),
              strings = Short(bytes_, 8), table = Short(bytes_, 10);
    if (names < 0 || flags < 0 || numbers < 0 || strings < 0 || table < 0) return;
    flags_ = 12 + static_cast<size_t>(names);
    size_t after = flags_ + static_cast<size_t>(flags);
    after += after % 2;  // numbers start on an even byte
    offsets_ = after + static_cast<size_t>(numbers) * (magic == kMagic32 ? 4 : 2);
    table_ = offsets_ + static_cast<size_t>(strings) * 2;
    if (table_ + static_cast<size_t>(table) > bytes_.size()) return;
    flagCount_ = flags;
    stringCount_ = strings;
    tableEnd_ = table_ + static_cast<size_t>(table);
  }

  bool Flag(int index) const {
    return index < flagCount_ && bytes_[flags_ + static_cast<size_t>(index)] == 1;
  }
  // Absent, cancelled, or running off the table: nothing.
  std::string_view String(int index) const {
    if (index >= stringCount_) return {};
    int offset = Short(bytes_, offsets_ + static_cast<size_t>(index) * 2);
    if (offset < 0 || table_ + static_cast<size_t>(offset) >= tableEnd_) return {};
    const size_t at = table_ + static_cast<size_t>(offset);
    std::string_view rest(bytes_.data() + at, tableEnd_ - at);
    size_t end = rest.find('\0');
    return end == std::string_view::npos ? std::string_view{} : rest.substr(0, end);
  }

 private:
  std::string bytes_;
  size_t flags_ = 0, offsets_ = 0, table_ = 0, tableEnd_ = 0;
  int flagCount_ = 0, stringCount_ = 0;
};

// The entry in `dir`, under the first letter's directory or, as some systems keep it, its
// hexadecimal code.
bool ReadEntry(const std::string& dir, std::string_view term, std::string& bytes) {
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<uint8_t>(term[0]));
  for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
    std::ifstream in(dir + "/" + sub + "/" + std::string(term), std::ios::binary | std::ios::ate);
    if (!in) continue;
    // As large as the file, so that no more memory is touched than the entry needs.
    const std::streamoff size = in.tellg();
    bytes.clear();
    if (size <= 0 || size > kMaxEntry || !in.seekg(0)) return true;
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
  }
  return false;
}

// Where the terminal library looks, in its order: TERMINFO, ~/.terminfo, TERMINFO_DIRS (an
// empty part standing for the system's directories), the system's directories.
std::vector<std::string> SearchDirectories() {
  static const char* const kSystem[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  std::vector<std::string> dirs;
  if (const char* dir = std::getenv("TERMINFO"); dir != nullptr && *dir != 0) dirs.push_back(dir);
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0)
    dirs.push_back(std::string(home) + "/.terminfo");
  if (const char* list = std::getenv("TERMINFO_DIRS"); list != nullptr && *list != 0) {
    std::string_view rest = list;
    for (;;) {
      size_t colon = rest.find(':');
      std::string_view part = rest.substr(0, colon);
      if (part.empty()) {
        dirs.insert(dirs.end(), std::begin(kSystem), std::end(kSystem));
      } else {
        dirs.emplace_back(part);
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  dirs.insert(dirs.end(), std::begin(kSystem), std::end(kSystem));
  return dirs;
}

}  // namespace

TerminalFeatures TerminalFeaturesIn(const char* term, const std::vector<std::string>& dirs) {
  TerminalFeatures features;
  // A name with a slash would lead out of the database.
  if (term == nullptr || *term == 0 || std::strchr(term, '/') != nullptr ||
      std::strlen(term) > 255) {
    return features;
  }
  std::string bytes;
  for (const std::string& dir : dirs) {
    if (!ReadEntry(dir, term, bytes)) continue;
    Entry entry(std::move(bytes));
    features.backgroundErase = entry.Flag(kBackColorErase);
    // The writer sends ESC 7 and ESC 8 itself: only an entry that names exactly them counts.
    features.saveCursor = entry.String(kSaveCursor) ==
                              "\x1b"
                              "7" &&
                          entry.String(kRestoreCursor) ==
                              "\x1b"
                              "8";
    break;
  }
  return features;
}

TerminalFeatures TerminalFeaturesOf(const char* term) noexcept {
  try {
    return TerminalFeaturesIn(term, SearchDirectories());
  } catch (...) {
    return {};  // out of memory at start-up: the plainest terminal
  }
}

}  // namespace korvan
