// KORVAN_* settings of the emulated PC.
#include "platform/machine_config.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/recovery_store.h"
#include "platform/string_helpers.h"

namespace korvan {

// Answers what each video adapter can do and turns the environment into a MachineConfig.
// ReadMachineConfig starts from the defaults and replaces a KORVAN_* setting only when its
// variable is present; the first bad value fills `error` and ends the reading without a
// configuration. Locale, home and temporary directory come from the usual system variables, where
// an unusable value raises no error.
bool AdapterHasColor(VideoAdapter adapter) noexcept {
  return adapter != VideoAdapter::kMonochrome;
}

int AdapterMaxRows(VideoAdapter adapter) noexcept {
  switch (adapter) {
    case VideoAdapter::kVga:
      return 50;
    case VideoAdapter::kEga:
      return 43;
    default:
      return 25;
  }
}

bool AdapterHasSnow(VideoAdapter adapter) noexcept {
  return adapter == VideoAdapter::kCga;
}

namespace {

// The character set of the locale, found as every program finds it: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty names it ("de_DE.UTF-8", "C.utf8").
template <class Get>
bool LocaleIsUtf8(const Get& get) {
  // The first variable with a value decides alone: LC_ALL=C with LANG=de_DE.UTF-8 gives false,
  // while an empty LC_ALL is passed over.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = get(name);
    if (v == nullptr || *v == '\0') continue;
    std::string locale(v);
    // Lower-casing lets one search match "UTF-8" and "utf-8"; the unsigned char cast is needed
    // because tolower is undefined for negative values other than EOF.
    for (char& ch : locale) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

std::optional<MachineConfig> ReadMachineConfig(
    std::string& error, const std::function<const char*(const char*)>& getenv) {
  auto get = [&](const char* name) -> const char* {
    return getenv ? getenv(name) : std::getenv(name);
  };
  MachineConfig config;
  if (const char* v = get("KORVAN_MEMORY_KB")) {
    uint64_t kb = 0;
    if (!ParseNumber(v, 16384, kb) || kb < 64) {
      error = "KORVAN_MEMORY_KB must be a number of kilobytes from 64 to 16384";
      return std::nullopt;
    }
    // At the upper limit this is 16384 * 1024 = 16777216, well inside 32 bits.
    config.heapBytes = static_cast<uint32_t>(kb * 1024);
  }
  if (const char* v = get("KORVAN_EMS_KB")) {
    uint64_t kb = 0;
    // 0 passes the multiple-of-16 test and means no EMS; 100 fails it, as 100 % 16 is 4.
    if (!ParseNumber(v, 32768, kb) || kb % 16 != 0) {
      error = "KORVAN_EMS_KB must be a multiple of 16 from 0 to 32768 (0: no EMS)";
      return std::nullopt;
    }
    config.emsKb = static_cast<uint32_t>(kb);
  }
  if (const char* v = get("KORVAN_ADAPTER")) {
    std::string_view name(v);
    if (name == "vga" || name == "VGA") {
      config.adapter = VideoAdapter::kVga;
    } else if (name == "ega" || name == "EGA") {
      config.adapter = VideoAdapter::kEga;
    } else if (name == "cga" || name == "CGA") {
      config.adapter = VideoAdapter::kCga;
    } else if (name == "mono" || name == "MONO") {
      config.adapter = VideoAdapter::kMonochrome;
    } else {
      error = "KORVAN_ADAPTER must be vga, ega, cga or mono";
      return std::nullopt;
    }
  }
  // C: is skipped because its root is the start directory, and Z: lies past the loop's end, so
  // neither can be set by a variable here. The index is the letter's distance from A:
  // KORVAN_DRIVE_D fills drives[3].
  for (char letter = 'A'; letter <= 'Y'; ++letter) {
    if (letter == 'C') continue;
    std::string name = std::string("KORVAN_DRIVE_") + letter;
    const char* v = get(name.c_str());
    if (v == nullptr) continue;
    struct stat st;
    if (v[0] != '/' || stat(v, &st) != 0 || !S_ISDIR(st.st_mode)) {
      error = name + " must be the absolute path of a directory";
      return std::nullopt;
    }
    config.drives[letter - 'A'] = v;
  }
  if (const char* v = get("KORVAN_PRINTER_FILE")) {
    if (*v == '\0') {
      error = "KORVAN_PRINTER_FILE must name a file";
      return std::nullopt;
    }
    config.printerFile = v;
  }
  // Unlike the printer file, an empty value is accepted here, since it asks for the spooler to be
  // searched for.
  if (const char* v = get("KORVAN_PRINTER")) config.printerSpooler = v;
  config.utf8Locale = LocaleIsUtf8(get);
  config.recoveryDirectory = RecoveryDirectory(get("XDG_STATE_HOME"), get("HOME"));
  if (const char* v = get("HOME"); v != nullptr && v[0] == '/') config.homeDirectory = v;
  const char* tmp = get("TMPDIR");
  // A relative TMPDIR is ignored in favour of /tmp, so the result is an absolute path.
  config.temporaryDirectory = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  return config;
}

}  // namespace korvan
