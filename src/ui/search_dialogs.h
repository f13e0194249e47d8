// The find and replace dialogs: the search text, the replacement and the option letters, each
// asked in a box that grows below the one before it, and kept for the repeat commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvan {

struct Ui;

struct SearchDialogState {
  std::string dialogFindText;     // up to 30 characters
  std::string dialogReplaceText;  // up to 30 characters
  std::string findOptions;        // up to 10 characters
  std::string replaceOptions;     // up to 10 characters
  bool lastWasFind = true;
  bool fromMenu = true;             // set by the caller for each command
  bool reportMissingBlock = false;  // set by the block variants from the menu
};

enum class SearchVariant { kNormal, kBlock };

// What the caller hands the dialogs: the top row used when the command came from a key (2 for
// a full-screen window, 14 for a half window), and for the block variants the text of the
// marked block (nothing when no block is marked).
struct SearchDialogContext {
  int keyTopRow = 2;
  std::optional<std::string_view> markedBlock;
};

// True when the user accepted every box; the answers are then in the state.
bool FindDialog(Ui& ui, SearchDialogState& state, SearchVariant variant,
                const SearchDialogContext& context);
bool ReplaceDialog(Ui& ui, SearchDialogState& state, SearchVariant variant,
                   const SearchDialogContext& context);

}  // namespace korvan
