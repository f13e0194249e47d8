// The fuzz targets' check: a property that does not hold ends the run as a crash, with the input.
#pragma once

#include <cstdlib>

inline void Require(bool ok) {
  if (!ok) std::abort();
}
