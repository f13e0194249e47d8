// The emulated PC's settings from the environment: the locale's character set.
#include "platform/machine_config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace korvan {
namespace {

TEST(MachineConfig, TheLocaleSaysWhetherTheHostIsUtf8) {
  struct Case {
    std::map<std::string, std::string> env;
    bool utf8;
  } cases[] = {
      {{}, false},
      {{{"LANG", "de_DE.UTF-8"}}, true},
      {{{"LANG", "C.utf8"}}, true},
      {{{"LANG", "en_US.ISO-8859-1"}}, false},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "C"}}, false},   // LC_CTYPE comes first
      {{{"LC_CTYPE", "C"}, {"LC_ALL", "en_GB.UTF-8"}}, true},  // LC_ALL before all
      {{{"LC_ALL", ""}, {"LANG", "en_GB.utf8"}}, true},        // an empty one is not set
      {{{"LC_ALL", "POSIX"}}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto config = ReadMachineConfig(error, [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    ASSERT_TRUE(config) << error;
    std::string shown;
    for (const auto& [name, value] : c.env) shown += name + "=" + value + " ";
    EXPECT_EQ(config->utf8Locale, c.utf8) << shown;
  }
}

}  // namespace
}  // namespace korvan
