// The command loop's pure helpers: the key sequences it queues for the engine and the offset
// of a line for "Goto line".
#include <gtest/gtest.h>

#include <string>

#include "menus/command_actions.h"
#include "menus/queued_keys.h"

namespace korvan {
namespace {

TEST(QueuedKeys, SequencesCarryThePrefixTheCodeAndEachAnswerEndedByEnter) {
  SearchDialogState search;
  search.dialogFindText = "begin";
  search.dialogReplaceText = "BEGIN";
  search.findOptions = "U";
  search.replaceOptions = "GN";
  struct Case {
    std::string keys, expected;
  } cases[] = {
      {FindKeys(search),
       "\x11\xF1"
       "begin\rU\r"},
      {ReplaceKeys(search),
       "\x11\xF0"
       "begin\rBEGIN\rGN\r"},
      {ReadBlockKeys("C:\\A.PAS"),
       "\x0B\xFA"
       "C:\\A.PAS\r"},
      {WriteBlockKeys("C:\\B.PAS"),
       "\x0B\xFB"
       "C:\\B.PAS\r"},
      {CopyBlockKeys(), "\x0B\x03"},
      {MoveBlockKeys(), "\x0B\x16"},
      {PrintBlockKeys(), "\x0B\xF3"},
      {ToggleBlockKeys(), "\x0BH"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.keys, c.expected);
}

// An engine prompt offers the value of its last use; an empty answer queued as a bare Enter
// would accept it, so it is erased first.
TEST(QueuedKeys, AnEmptyAnswerErasesThePromptsLastValue) {
  SearchDialogState search;
  search.findOptions = " ";
  search.replaceOptions = "G";
  search.dialogFindText = "x";
  EXPECT_EQ(ReplaceKeys(search),
            "\x11\xF0"
            "x\r\x01\rG\r");
  search.dialogFindText = "";
  EXPECT_EQ(FindKeys(search),
            "\x11\xF1"
            "\x01\r \r");
}

TEST(QueuedKeys, ASequenceNeverPassesTheQueueLength) {
  EXPECT_EQ(ReadBlockKeys(std::string(300, 'A')).size(), kQueuedKeysMax);
}

TEST(GotoLine, LineStartsPastTheLineFeedAndNeverPastTheEnd) {
  const std::string text = "one\r\ntwo\r\n\r\nfour";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<uint16_t>(text.size());
  struct Case {
    int line;
    uint16_t offset;
  } cases[] = {{1, 0}, {2, 5}, {3, 10}, {4, 12}, {5, length}, {33000, length}};
  for (const Case& c : cases) {
    EXPECT_EQ(LineStartOffset(bytes, length, c.line), c.offset) << "line " << c.line;
  }
  EXPECT_EQ(LineStartOffset(bytes, 0, 2), 0) << "an empty text";
  const std::string lone = "a\rb\r\nc\nd\r\ne";
  EXPECT_EQ(LineStartOffset(reinterpret_cast<const uint8_t*>(lone.data()),
                            static_cast<uint16_t>(lone.size()), 3),
            10)
      << "a lone CR or LF ends no line";
}

}  // namespace
}  // namespace korvan
