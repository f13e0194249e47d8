// Reference screens of the help tests, from tests/help/screens/, compared as the UI tests compare
// theirs (with KORVAN_WRITE_SCREENS set, a test writes the screen it saw instead, to be checked by
// eye before it is committed), and a background for screens to cover.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/ui_test_support.h"

namespace korvan::testing {

inline void ExpectHelpScreen(const VideoMemory& video, const std::string& name) {
  const char* root = std::getenv("KORVAN_SOURCE_DIR");
  const std::string path = std::string(root ? root : ".") + "/tests/help/screens/" + name;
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

// Something for a screen to cover: each row in its own letter and attribute, so that a wrong
// restore shows.
inline void FillBackground(VideoMemory& video) {
  for (int row = 1; row <= video.Rows(); ++row) {
    video.WriteString(row, 1, std::string(80, static_cast<char>('a' + row % 26)),
                      static_cast<uint8_t>(row));
  }
}

}  // namespace korvan::testing
