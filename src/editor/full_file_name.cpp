// Expanding a typed file name to its full DOS name.
#include "editor/full_file_name.h"

#include "platform/dos.h"
#include "platform/dos_names.h"

namespace korvan {
namespace {

// The unsigned parameter keeps bytes from 0x80 up out of the control range, so accented DOS
// letters stay in the name.
bool EndsNameCopy(unsigned char c) {
  return c <= 0x20 ||
         std::string_view("\"+,/;<=>[]|").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

ExpandedName ExpandFileName(const Dos& dos, std::string_view name,
                            std::string_view defaultExtension) {
  ExpandedName out;
  std::string& full = out.text;
  size_t at = 0;
  char drive = 0;
  // A colon after a control character is not taken as a drive, and the current drive is used.
  if (name.size() >= 2 && name[1] == ':' && static_cast<unsigned char>(name[0]) >= 0x20) {
    drive = DosUpper(name.substr(0, 1))[0];
    at = 2;
  } else {
    drive = static_cast<char>('A' + dos.CurrentDrive());
  }
  full += drive;
  full += ':';
  if (at >= name.size() || name[at] != '\\') {
    full += '\\';
    std::string dir;
    // DOS counts drives from 1 here, so C gives 3, while CurrentDrive counts from 0. Zero would
    // mean the default drive, so a drive that is no letter skips the lookup and gets the root.
    uint8_t driveNumber = drive >= 'A' && drive <= 'Z' ? static_cast<uint8_t>(drive - 'A' + 1) : 0;
    if (driveNumber != 0 && dos.CurrentDirectory(driveNumber, dir) == kDosOk && !dir.empty()) {
      full += dir;
      full += '\\';
    }
  }
  for (; at < name.size(); ++at) {
    auto c = static_cast<unsigned char>(name[at]);
    if (EndsNameCopy(c)) {
      // A control character ends the name quietly, and the extension is still added.
      out.stoppedAtRefused = c >= 0x20;
      break;
    }
    full += static_cast<char>(c);
  }
  if (!out.stoppedAtRefused) {
    // Searching from the last backslash keeps a dot in a directory from counting: C:\A.B\X still
    // gets the extension.
    size_t base = full.rfind('\\');
    if (full.find('.', base == std::string::npos ? 0 : base) == std::string::npos) {
      full += defaultExtension;
    }
  }
  return out;
}

bool NameIsCutShort(const Dos& dos, std::string_view name) {
  return ExpandFileName(dos, name, {}).stoppedAtRefused;
}

std::string FullFileName(const Dos& dos, std::string_view name, std::string_view defaultExtension) {
  return DosUpper(ExpandFileName(dos, name, defaultExtension).text);
}

}  // namespace korvan
