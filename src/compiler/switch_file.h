// The compiler's switch file: one switch per line, from the compiler settings and the action
// about to run, read by the compiler itself so that its command line names only the source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvan {

class Settings;
struct Ui;

// The lines for `pendingAction` (1 Compile, 2 Make, 3 Build, 4 Production build), in their order.
std::vector<std::string> SwitchFileLines(const Settings& settings, uint8_t pendingAction);
// Writes the lines, each ended by CR LF, to the configure-file-name setting, with "Writing "
// and the path on the status line meanwhile; nothing when "Auto config file" is Off. False
// (after "Error writing " and the path) when the file could not be written.
bool WriteSwitchFile(Ui& ui, uint8_t pendingAction);

}  // namespace korvan
