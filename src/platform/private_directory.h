// Directories of this run's own under a temporary directory, and whether a process still runs:
// what the files a run leaves behind are judged by.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

// `made` when it is still a directory; otherwise a new one under `parent`, named
// PREFIX-XXXXXX, that only its user may enter (a cleaner of the temporary directory may have
// taken the old one away). Empty when none can be made.
std::string PrivateDirectory(const std::string& parent, std::string_view prefix,
                             const std::string& made);

// True only when the system says no process has the number: one that cannot be asked about
// (another user's) still runs.
bool ProcessGone(long pid) noexcept;

}  // namespace korvan
