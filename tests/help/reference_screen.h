// Reference screens of the help tests, from tests/help/screens/, compared as the UI tests compare
// theirs. With KORVAN_WRITE_SCREENS set, a test writes the screen it saw instead (to be checked
// by eye before it is committed).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/ui_test_support.h"

namespace korvan::testing {

inline void ExpectReferenceScreen(const VideoMemory& video, const std::string& folder,
                                  const std::string& name) {
  const char* root = std::getenv("KORVAN_SOURCE_DIR");
  const std::string path = std::string(root ? root : ".") + "/tests/" + folder + "/screens/" + name;
  const std::string seen = TrimmedScreen(video);
  if (std::getenv("KORVAN_WRITE_SCREENS") != nullptr) {
    std::ofstream(path, std::ios::binary) << seen;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing reference screen " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(seen, expected.str()) << "reference screen " << path;
}

}  // namespace korvan::testing
