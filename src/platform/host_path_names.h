// The DOS name by which the emulated PC reaches a host path: inside drive C:'s root through C:,
// anywhere else through Z:, the host's root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvan {

class DosDrives;

// `hostPath` is absolute or relative to C:'s root (the directory the program started in). The
// directory part is taken as the host resolves it (symbolic links followed) when it exists, so
// a path into C:'s root by another way still gets its C: name. Nothing when a component has no
// DOS form (a character code page 437 lacks) or the path names no file.
std::optional<std::string> DosNameOfHostPath(const DosDrives& drives, std::string_view hostPath);

}  // namespace korvan
