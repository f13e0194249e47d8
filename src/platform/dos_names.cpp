// DOS name rules and the mapping between DOS and host names.
#include "platform/dos_names.h"

#include <cerrno>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos_error.h"

namespace korvan {

uint16_t DosErrorFromErrno(int error, uint16_t missing) noexcept {
  switch (error) {
    // ENOENT does not tell whether the file or a directory before it is missing, so the caller
    // decides.
    case ENOENT:
      return missing;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
      return kDosAccessDenied;
    case EROFS:
      return kDosWriteProtected;
    case EXDEV:
      return kDosNotSameDevice;
    case ENOMEM:
      return kDosInsufficientMemory;
    case EBADF:
      return kDosInvalidHandle;
    default:
      return kDosGeneralFailure;
  }
}

// The parameter is unsigned so that code page 437 letters from 0x80 up do not turn negative and
// fail the test against 0x20. The full stop and the space are accepted.
bool DosNameChar(unsigned char c) noexcept {
  if (c < 0x20) return false;
  return std::string_view("\"*+,/:;<=>?[\\]|").find(static_cast<char>(c)) == std::string_view::npos;
}

bool HasWildcards(std::string_view name) noexcept {
  return name.find_first_of("*?") != std::string_view::npos;
}

// A full stop counts as a name character, so "A.B.C" passes, but a name of nothing but stops does
// not. Length is not checked: names beyond eight and three characters pass.
bool ValidDosComponent(std::string_view name, bool wildcards) noexcept {
  if (name.empty()) return false;
  bool onlyDots = true;
  for (unsigned char c : name) {
    if (c != '.') onlyDots = false;
    if (DosNameChar(c)) continue;
    if (wildcards && (c == '*' || c == '?')) continue;
    return false;
  }
  return !onlyDots;
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  // Whichever of the three comes last decides. In "C:\A.B\PROG" it is a backslash, so the stop in
  // the directory name is left alone and the extension is appended.
  size_t cut = path.find_last_of(".\\:");
  std::string base(path);
  if (cut != std::string_view::npos && path[cut] == '.') base.resize(cut);
  return base + std::string(extension);
}

// Changes ASCII letters only, independent of the locale; bytes from 0x80 up stay as they are, here
// and in DosLower.
std::string DosUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string DosLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {

// Name and extension: the extension follows the last full stop, unless that stop opens the
// name (".profile" has none), and "." and ".." have none.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
  size_t dot = name.rfind('.');
  // "." is covered by `dot == 0`, but the last stop of ".." is at index 1 and needs its own test.
  // The results are views into `name`, which must outlive them.
  if (dot == std::string_view::npos || dot == 0 || name == "..") return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool MatchPart(std::string_view mask, std::string_view part) {
  size_t i = 0;
  for (; i < mask.size(); ++i) {
    // Whatever follows the '*' is ignored, so "A*B" matches the same parts as "A*".
    if (mask[i] == '*') return true;
    if (mask[i] == '?') continue;  // a character, or the blank padding past the end
    if (i >= part.size() || mask[i] != part[i]) return false;
  }
  return part.size() <= i;
}

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// Expects `dosPart` in upper case. A source all in capitals keeps it, one without capitals (even
// "123") lowers it, and a mixed one is followed position by position: TESTFILE after "MyProg"
// becomes "TeStfile".
std::string PartLike(std::string_view dosPart, std::string_view source) {
  bool lower = false;
  bool upper = false;
  for (char c : source) {
    lower = lower || IsLower(c);
    upper = upper || IsUpper(c);
  }
  if (upper && !lower) return std::string(dosPart);
  if (!upper) return DosLower(dosPart);
  std::string out = DosLower(dosPart);
  for (size_t i = 0; i < out.size() && i < source.size(); ++i)
    if (IsUpper(source[i]) && IsLower(out[i])) out[i] = static_cast<char>(out[i] - 'a' + 'A');
  return out;
}

}  // namespace

// "*.*" splits into "*" and "*" and so finds README too, whose extension is empty. "PROG.P?"
// matches PROG.P and PROG.PA but not PROG.PAS.
bool DosWildcardMatch(std::string_view mask, std::string_view name) noexcept {
  size_t dot = mask.rfind('.');
  std::string_view maskName = dot == std::string_view::npos ? mask : mask.substr(0, dot);
  std::string_view maskExt =
      dot == std::string_view::npos ? std::string_view() : mask.substr(dot + 1);
  auto [part, ext] = SplitName(name);
  return MatchPart(maskName, part) && MatchPart(maskExt, ext);
}

std::optional<std::string> DosNameOfHost(std::string_view hostName) {
  std::string dos = Utf8ToCp437(hostName);
  // The two dot entries are let through by hand, since ValidDosComponent refuses names made only
  // of stops.
  if (!ValidDosComponent(dos, false) && hostName != "." && hostName != "..") return std::nullopt;
  return DosUpper(dos);
}

std::string HostNameForNew(std::string_view dosName) {
  return Cp437ToUtf8(DosLower(dosName));
}

std::string HostNameLike(std::string_view dosName, std::string_view sourceHostName) {
  auto [name, ext] = SplitName(dosName);
  auto [sourceName, sourceExt] = SplitName(sourceHostName);
  std::string out = PartLike(name, sourceName);
  if (dosName.size() > name.size()) {
    out += '.';
    // A source without an extension lends the case of its name instead: README.TXT after "readme"
    // gives "readme.txt".
    out += PartLike(ext, sourceExt.empty() ? sourceName : sourceExt);
  }
  return Cp437ToUtf8(out);
}

std::string HostBackupName(std::string_view hostName) {
  auto [name, ext] = SplitName(hostName);
  // "Makefile" has no extension, so BAK follows the name's own pattern and gives "Makefile.Bak";
  // ".profile" gives ".profile.bak". The name part is kept byte for byte, without a trip through
  // code page 437.
  return std::string(name) + "." + PartLike("BAK", ext.empty() ? name : ext);
}

}  // namespace korvan
