// The key sequences the command loop queues for the editor engine to start the commands whose
// keys it takes itself: a prefix key and a code no key produces, then the command's answers.
#pragma once

#include <string>
#include <string_view>

#include "ui/search_dialogs.h"

namespace korvan {

// QueuedKeys holds at most this many keystroke characters.
inline constexpr size_t kQueuedKeysMax = 255;

std::string CopyBlockKeys();
std::string MoveBlockKeys();
std::string PrintBlockKeys();
std::string ReadBlockKeys(std::string_view fileName);
std::string WriteBlockKeys(std::string_view fileName);
std::string FindKeys(const SearchDialogState& search);
std::string ReplaceKeys(const SearchDialogState& search);
std::string ToggleBlockKeys();

}  // namespace korvan
