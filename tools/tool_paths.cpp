// Path translation and the small file reads the stand-ins need.
#include "tool_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "platform/child_drives.h"
#include "platform/string_helpers.h"

namespace korvan::tools {

ToolPaths::ToolPaths() : drives_(DrivesFromEnvironment()) {}

std::string ToolPaths::ToHost(std::string_view dosPath) const {
  std::string host;
  if (drives_ && DosToHostPath(*drives_, dosPath, host)) return host;
  host = std::string(dosPath);
  std::replace(host.begin(), host.end(), '\\', '/');
  if (HostFileExists(host)) return host;
  size_t slash = host.rfind('/');
  std::string dir = slash == std::string::npos ? "." : host.substr(0, slash);
  // Looks the name up in its directory in upper case when the exact spelling is no regular file.
  // With no slash, npos + 1 wraps to 0 and the whole path is the name.
  if (auto name = DosDrives::FindEntry(dir, UpperCase(host.substr(slash + 1)))) {
    return slash == std::string::npos ? *name : dir + "/" + *name;
  }
  return host;
}

std::string ToolPaths::ToDos(std::string_view hostPath) const {
  if (drives_) {
    std::string dos = HostToDosPath(*drives_, hostPath);
    if (!dos.empty()) return dos;
  }
  return std::string(hostPath);
}

bool HostFileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string HostFileLine(const std::string& path, int line) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  // Lines count from 1; a number below 1 or past the end gives an empty string.
  for (int n = 1; n <= line && std::getline(in, text); ++n) {
    if (n == line) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      return text;
    }
  }
  return {};
}

}  // namespace korvan::tools
