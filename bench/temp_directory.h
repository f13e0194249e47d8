// A fresh directory for a benchmark's drive C:.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace korvan {

inline std::string NewBenchDirectory() {
  std::string name = (std::filesystem::temp_directory_path() / "korvan-bench-XXXXXX").string();
  return mkdtemp(name.data());
}

}  // namespace korvan
