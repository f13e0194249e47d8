// The message file: every message of the last compile, for the editor to walk. Its signature
// line first, then one message a line, its fields split by TABs: kind, line, column, DOS file
// name, message number and text; 0 for a line or column fpc did not give, an empty name for a
// message without a place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fpc_output.h"

namespace korvan::tools {

// `toDos` turns fpc's host file name into the DOS name the editor opens.
std::string MessageFileText(const std::vector<FpcError>& messages,
                            const std::function<std::string(const std::string&)>& toDos);
// Written whole where the editor named it in the environment (nowhere when it named none), or
// else as TPC.MSG in the current directory, in whatever case its name has there. A TPC.MSG
// without the signature is the user's: it is left as it is and no message file is written.
// The text goes to a new file beside and is renamed to the name, so a reader never sees half.
void WriteMessageFile(const std::string& text);

}  // namespace korvan::tools
