// Runs a host program and collects what it writes, so that the stand-ins can show their own
// report instead of the tool's chatter.
#pragma once

#include <string>
#include <vector>

namespace korvan::tools {

// Runs argv (argv[0] looked up on the PATH) with stdout and stderr into `output`. Returns the
// exit code, or -1 (with `output` saying why) when it could not be started.
int RunCapture(const std::vector<std::string>& argv, std::string& output);

}  // namespace korvan::tools
