// TPC.MSG: every message of the last compile, for the editor to walk, written beside the switch
// file. One message a line, its fields split by TABs: kind, line, column, DOS file name, message
// number and text; 0 for a line or column fpc did not give, an empty name for a message without
// a place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fpc_output.h"

namespace korvan::tools {

inline constexpr const char* kMessageFileName = "TPC.MSG";

// `toDos` turns fpc's host file name into the DOS name the editor opens.
std::string MessageFileText(const std::vector<FpcError>& messages,
                            const std::function<std::string(const std::string&)>& toDos);
// Written whole into the current directory (over an old one, in whatever case its name has).
void WriteMessageFile(const std::string& text);

}  // namespace korvan::tools
