// Asking for the name of a file: a prompt box for a name or a mask, and the directory list
// when the answer is a mask, a directory or a plain Enter on the offered mask.
#pragma once

#include <functional>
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
  // Whether a name is too long for where the caller keeps it (the editor's name area holds less
  // than a window's record); none: the 76 characters of the record.
  std::function<bool(std::string_view name)> tooLong;
};

inline constexpr std::string_view kFileNameTitle = " Edit file name - press <Enter> for directory ";

// Trimmed and upper-cased; a name ending in '\' or ':', or naming an existing directory,
// becomes the mask of all the files in it. No default extension is added.
std::string NormaliseFileName(Ui& ui, std::string_view answer);

// The name chosen (up to 76 characters), empty when the user cancelled. A name too long to be
// kept whole is refused with "File name too long" and asked for again: cut, it would name another
// file.
std::string FileNameEntry(Ui& ui, const FileNameRequest& request);

}  // namespace korvan
