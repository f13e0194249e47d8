// DOS paths for the stand-ins: through the drives the editor handed over, or, run on their own,
// the path taken as a host path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_drives.h"

namespace korvan::tools {

class ToolPaths {
 public:
  // The drives from the environment, when the parent gave them.
  ToolPaths();
  explicit ToolPaths(std::optional<DosDrives> drives) : drives_(std::move(drives)) {}

  std::string ToHost(std::string_view dosPath) const;
  // The DOS path (relative to the current directory where it lies under it).
  std::string ToDos(std::string_view hostPath) const;

 private:
  std::optional<DosDrives> drives_;
};

bool HostFileExists(const std::string& path);
// The file's lines as they are, without their line ends; empty when it cannot be read.
std::string HostFileLine(const std::string& path, int line);

}  // namespace korvan::tools
