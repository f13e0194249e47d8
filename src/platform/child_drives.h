// The emulated PC's drives as a child sees them: handed over in its environment, so that a host
// program that knows them (the stand-in compiler and debugger) takes DOS paths from its command
// line and gives DOS paths back; and a DOS path in the tail of any other host program turned
// into its host path before that program starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_drives.h"

namespace korvan {

// KORVAN_DOS_DRIVE_<letter>: the host root of the drive; KORVAN_DOS_CWD: the current drive and
// directory as a full DOS path ("C:\WORK").
inline constexpr std::string_view kChildDrivePrefix = "KORVAN_DOS_DRIVE_";
inline constexpr std::string_view kChildCurrentDirectory = "KORVAN_DOS_CWD";

using EnvironmentList = std::vector<std::pair<std::string, std::string>>;

// The variables for a child of a machine with these drives.
EnvironmentList ChildDriveEnvironment(const DosDrives& drives);
// The drives a parent handed over, with its current drive and directory; nothing when the
// environment holds no drive C:.
std::optional<DosDrives> DrivesFromEnvironment();

// "X:" followed by anything, X a drive that exists.
bool IsDosPathOnDrive(const DosDrives& drives, std::string_view text);
// The host path of a DOS path: its directories found without regard to case, its last
// component too when it exists (otherwise in lower case). False when a directory is missing.
bool DosToHostPath(const DosDrives& drives, std::string_view dosPath, std::string& host);
// The DOS path of a host file (absolute, or relative to the process's directory): relative to
// the DOS current directory when it lies under it, otherwise full; empty when it lies on no
// drive. The drive with the longest root that holds it is taken.
std::string HostToDosPath(const DosDrives& drives, std::string_view hostPath);

}  // namespace korvan
