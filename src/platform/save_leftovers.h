// The hidden files a save makes beside a file, named so that they tell which process made them,
// and the removal of those a save that was killed half-way left behind.
#pragma once

#include <string>

namespace korvan {

// A new file in the directory of `beside` under a hidden name that did not exist:
// ".NAME.PID.XXXXXX", or, for a copy of the old text kept while the file is written in place
// (`oldText`: after a kill it may be all that is left of that text), ".NAME.old.XXXXXX". -1
// with errno on failure.
int NewHiddenFileBeside(const std::string& beside, std::string& name, bool oldText = false);

// Removes the hidden files of `beside` (plain files of this user, ".NAME.PID.XXXXXX") whose
// maker no longer runs; copies of an old text stay.
void RemoveLeftoversBeside(const std::string& beside);

}  // namespace korvan
