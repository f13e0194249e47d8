// The message file's lines, and the file written where the editor looks for it.
#include "message_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "compiler/build_messages.h"
#include "platform/dos_drives.h"

namespace korvan::tools {
namespace {

// A field holds no TAB and no line end, so that each line splits into the same fields.
std::string Field(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

// A plain file (not a link, a pipe or a device) that starts with the signature.
bool IsMessageFile(const std::string& name) {
  struct stat st;
  if (lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string start(kBuildMessageSignature.size(), '\0');
  ssize_t got = read(fd, start.data(), start.size());
  close(fd);
  return got == static_cast<ssize_t>(start.size()) && HasBuildMessageSignature(start);
}

// The text in a new file beside `name`, then renamed to it; with `replace` false a file that
// came to the name meanwhile is left and the new one dropped.
void WriteBeside(const std::string& name, const std::string& text, bool replace) {
  size_t slash = name.rfind('/');
  std::string temporary =
      (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + ".tpc-msg-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return;
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = close(fd) == 0 && written;
  if (written && replace) written = rename(temporary.c_str(), name.c_str()) == 0;
  if (written && !replace) link(temporary.c_str(), name.c_str());
  if (!written || !replace) unlink(temporary.c_str());
}

}  // namespace

std::string MessageFileText(const std::vector<FpcError>& messages,
                            const std::function<std::string(const std::string&)>& toDos) {
  std::string text(kBuildMessageSignature);
  for (const FpcError& m : messages) {
    text += m.kind + '\t' + std::to_string(std::max(m.line, 0)) + '\t' +
            std::to_string(std::max(m.column, 0)) + '\t' +
            Field(m.file.empty() ? std::string() : toDos(m.file)) + '\t' +
            std::to_string(m.number) + '\t' + Field(m.message) + '\n';
  }
  return text;
}

void WriteMessageFile(const std::string& text) {
  if (const char* place = std::getenv(kBuildMessageVariable)) {
    if (*place != '\0') WriteBeside(place, text, true);
    return;
  }
  auto found = korvan::DosDrives::FindEntry(".", kBuildMessageFile);
  if (!found) {
    WriteBeside("tpc.msg", text, false);
  } else if (IsMessageFile(*found)) {
    WriteBeside(*found, text, true);
  }
}

}  // namespace korvan::tools
