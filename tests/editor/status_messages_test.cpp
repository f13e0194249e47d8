// The status-row prompt and question, driven directly on a window set up by an edit run.
#include "editor/status_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/key_tables.h"
#include "editor_fixture.h"

namespace korvan {
namespace {

class Prompt : public EditorTest {
 public:
  Prompt() {
    SetText("^text");
    Edit("");
    Set("old");
  }
  void Set(std::string_view text) {
    value.length = static_cast<uint8_t>(text.size());
    std::memcpy(value.chars.data(), text.data(), text.size());
  }
  std::string Value() const {
    return std::string(reinterpret_cast<const char*>(value.chars.data()), value.length);
  }
  Flow Ask(std::string_view typed) {
    host.Type(typed);
    return PromptLine(run, "Find", ValueOf(value));
  }
  EditRun run{machine, engine.keyTables, cb, State(), cb.TextRef};
  EditText<10> value{};
};

TEST_F(Prompt, EditingRules) {
  struct Case {
    const char* typed;
    const char* value;
  };
  const Case cases[] = {
      {"x\r", "x"},                   // the first character replaces the previous value
      {"\x04x\r", "oldx"},            // after a command typing appends
      {"\x08\x08\x04\x04\r", "old"},  // Character right brings erased characters back
      {"\x01\x06\r", "old"},          // Word left erases, Word right brings all back
      {"\x08\x08"
       "d\r",
       "od"},                             // Backspace erases the last character
      {"\x12\r", "old"},                  // a command starting with Ctrl-R brings the rest back
      {"0123456789abc\r", "0123456789"},  // beyond the capacity characters are ignored
  };
  for (const Case& c : cases) {
    Set("old");
    EXPECT_EQ(Ask(c.typed), Flow::kContinue) << c.typed;
    EXPECT_EQ(Value(), c.value) << c.typed;
    EXPECT_EQ(value.chars[value.length], 0) << c.typed;
  }
}

TEST_F(Prompt, ShowsPromptAndPreviousValueAndControlCharacters) {
  host.Type("\x10\x01");
  host.Then([&] {
    EXPECT_EQ(Row(1).substr(0, 12), "Find: old^A ");
    EXPECT_EQ(AttrAt(1, 1), kHigh);
    EXPECT_EQ(AttrAt(1, 7), kNormal);
    host.Type("\x08z\r");
  });
  EXPECT_EQ(PromptLine(run, "Find", ValueOf(value)), Flow::kContinue);
  EXPECT_EQ(Value(), "oldz");
}

TEST_F(Prompt, CtrlUInterruptsAndHostKeysEndTheRun) {
  host.Type("\x15");
  host.Then([&] {
    EXPECT_EQ(Row(1).substr(0, 31), "*** INTERRUPTED. Press <ESC>   ");
    host.Keys({0x011B});
  });
  EXPECT_EQ(Ask(""), Flow::kAbandon);
  host.Keys({0x3B00});  // F1
  EXPECT_EQ(Ask(""), Flow::kEndRun);
  EXPECT_EQ(run.exitCode, 1);
}

TEST_F(Prompt, AskYesNoWaitsForYOrN) {
  host.Type("xqy");
  EXPECT_EQ(AskYesNo(run, "Overwrite old C:\\A.PAS"), 'Y');
  EXPECT_EQ(Row(1).substr(0, 32), "Overwrite old C:\\A.PAS (Y/N)? Y ");
  host.Type("N");
  EXPECT_EQ(AskYesNo(run, "Again"), 'N');
}

}  // namespace
}  // namespace korvan
