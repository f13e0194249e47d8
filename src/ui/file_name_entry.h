// Asking for the name of a file: a prompt box for a name or a mask, and the directory list
// when the answer is a mask, a directory or a plain Enter on the offered mask.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

struct Ui;

struct FileNameRequest {
  int row = 2;  // where the prompt box and the list start
  std::string_view prompt;
  std::string_view title;
  std::string_view offered;  // "*.PAS" when empty
  bool allowNew = true;
  bool askBeforeCreating = true;
  bool listDirectories = true;
};

inline constexpr std::string_view kFileNameTitle = " Edit file name - press <Enter> for directory ";

// Trimmed and upper-cased; a name ending in '\' or ':', or naming an existing directory,
// becomes the mask of all the files in it. No default extension is added.
std::string NormaliseFileName(Ui& ui, std::string_view answer);

// The name chosen (up to 76 characters), empty when the user cancelled.
std::string FileNameEntry(Ui& ui, const FileNameRequest& request);

}  // namespace korvan
