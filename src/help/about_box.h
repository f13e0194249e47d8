// The box that introduces the program at start-up.
#pragma once

#include <string_view>

namespace korvan {

struct Ui;

inline constexpr std::string_view kProgramVersion = "1.0";

// Shows the name, version and purpose of the program until a key is pressed while it is up;
// keys typed before are discarded, and so is the key that closes it. The screen is cleared after.
void AboutBox(Ui& ui);

}  // namespace korvan
