// The full name of a file as the engine stores it: drive, directory from the DOS current
// directory, the name up to the first character a name cannot hold, and the default extension.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

class Dos;

struct ExpandedName {
  std::string text;
  // The copy stopped at a blank or at one of "+,/;<=>[]| and the double quote: the name is
  // refused as a block file name, and gets no default extension.
  bool stoppedAtRefused = false;
};

// The name made absolute against the current drive and directory, with the default extension
// when the last part has none; not upper-cased (the block file names).
ExpandedName ExpandFileName(const Dos& dos, std::string_view name,
                            std::string_view defaultExtension);

// The name holds a character that ends a DOS name (a blank, or one of those above): its full
// name would be another file's.
bool NameIsCutShort(const Dos& dos, std::string_view name);

// ExpandFileName upper-cased: the buffer's file name.
std::string FullFileName(const Dos& dos, std::string_view name, std::string_view defaultExtension);

}  // namespace korvan
