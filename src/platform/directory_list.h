// The directory file picker: a pick list of the files that match a mask and, on request, the
// subdirectories beside them; choosing a subdirectory lists it, ".." goes up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/pick_list.h"

namespace korvan {

class Machine;

// Outcomes; any other value is the DOS error that stopped the list.
inline constexpr int kListChosen = 0;  // the name is empty when the user left with Esc
inline constexpr int kListPathNotFound = 1;
inline constexpr int kListNoMatch = 2;
inline constexpr int kListNewFile = 3;  // no wildcard and no such file
inline constexpr int kListNoMemory = 4;

struct DirectoryListRequest {
  std::string mask;
  uint8_t attributes = 0x20;  // with 10h the subdirectories are listed too
  int top = 1, left = 1, bottom = 24, right = 80;
  int columns = 5;
  // Normal entry, frame, title, highlighted entry, then normal and highlighted again.
  std::array<uint8_t, 6> colors{};
};

struct DirectoryListResult {
  int outcome = kListChosen;
  std::string name;  // the full DOS name chosen
};

DirectoryListResult DirectoryList(Machine& machine, const DirectoryListRequest& request);

}  // namespace korvan
