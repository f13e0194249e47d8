// Where the compiler stand-in leaves a build's messages when the editor runs it: a file in a
// directory of this run's own (only its user may enter it) under the temporary directory, named
// to the stand-in in its environment. Nothing is written in the user's directories, a file an
// earlier compile left is gone before the next compile starts, and the directory goes with the
// run.
#pragma once

#include <memory>
#include <string>

#include "compiler/build_messages.h"

namespace korvan {

class Machine;

class BuildMessageFile {
 public:
  // The directory is made under the machine's temporary directory at the first compile and
  // removed by an exit step of `machine`, which must outlive the object's use.
  explicit BuildMessageFile(Machine& machine);
  ~BuildMessageFile();
  BuildMessageFile(const BuildMessageFile&) = delete;
  BuildMessageFile& operator=(const BuildMessageFile&) = delete;

  // The message file's host path for the compile about to run, with nothing at it; empty when
  // no private directory can be had (the compile then keeps no messages).
  std::string Prepare();
  // The messages the compile wrote, its file removed; none when it wrote no message file.
  BuildMessages Take();
  // True once in a run: after the first Prepare that could name no file.
  bool FirstFailureUntold();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace korvan
