// Matching typed sequences against the packed key tables, and rebinding them in place.
#include "editor/key_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvan {
namespace {

struct MatchCase {
  std::vector<uint8_t> typed;
  KeyMatch kind;
  // Compared only when the kind is a full or prefix match.
  int slot;
};

TEST(KeyTables, MatchesControlTableWithLettersTakenAsControlCodes) {
  KeyTables tables = DefaultKeyTables();
  // A letter typed after the first key counts as its control code in either case: b is 62h and B
  // is 42h, and both stand for 02h. Digits stay as they are, so Ctrl-K 0 has a slot of its own.
  const MatchCase cases[] = {
      {{0x0B, 0x02}, KeyMatch::kFull, 35},  // Ctrl-K Ctrl-B
      {{0x0B, 'b'}, KeyMatch::kFull, 35},  {{0x0B, 'B'}, KeyMatch::kFull, 35},
      {{0x0B}, KeyMatch::kPrefix, 35},  // the first entry that begins with it decides
      {{0x0B, 'x'}, KeyMatch::kNone, 0},   {{0x11, 'y'}, KeyMatch::kFull, 31},
      {{0x0F, 't'}, KeyMatch::kFull, 53},  {{0x0B, '0'}, KeyMatch::kFull, 39},
      {{0x7F}, KeyMatch::kFull, 34},       {{0x0D}, KeyMatch::kFull, 0},
      {{0x15}, KeyMatch::kNone, 0},  // Ctrl-U is unbound
  };
  for (const MatchCase& c : cases) {
    KeyMatchResult result = MatchKeys(tables.control.data(), c.typed);
    EXPECT_EQ(result.kind, c.kind) << testing::PrintToString(c.typed);
    // Without a match there is no slot to speak of, and the 0 in those cases is just a
    // placeholder; slot 0 itself is a real one, reached by Enter.
    if (c.kind != KeyMatch::kNone) {
      EXPECT_EQ(result.slot, c.slot) << testing::PrintToString(c.typed);
    }
  }
}

TEST(KeyTables, ScanCodesAfterAZeroAreComparedUnchanged) {
  KeyTables tables = DefaultKeyTables();
  // The leading 0 marks an extended key, and the byte after it is a scan code.
  EXPECT_EQ(MatchKeys(tables.special.data(), std::vector<uint8_t>{0, 0x4B}).slot, 1);
  EXPECT_EQ(MatchKeys(tables.special.data(), std::vector<uint8_t>{0, 0x53}).slot, 33);
  // 12h is Alt-E's scan code, not Ctrl-R; 72h ('r') is not converted either.
  EXPECT_EQ(MatchKeys(tables.special.data(), std::vector<uint8_t>{0, 0x12}).slot, 19);
  EXPECT_EQ(MatchKeys(tables.special.data(), std::vector<uint8_t>{0, 'r'}).kind, KeyMatch::kNone);
  // FFh selects the first unassigned slot of the special table: Scroll up.
  KeyMatchResult ff = MatchKeys(tables.special.data(), std::vector<uint8_t>{0xFF});
  EXPECT_EQ(ff.kind, KeyMatch::kFull);
  EXPECT_EQ(ff.slot, 7);
}

TEST(KeyTables, RebindingForTheHostDialogsRewritesTheSixSequences) {
  KeyTables tables = DefaultKeyTables();
  RebindForHostDialogs(tables);
  // The new second bytes lie above the ASCII letters, so the conversion to control codes does not
  // touch them.
  const std::pair<std::vector<uint8_t>, int> rebound[] = {
      {{0x0B, 0xFA}, 46}, {{0x0B, 0xFB}, 47}, {{0x0B, 0xF3}, 49},
      {{0x11, 0xF1}, 59}, {{0x11, 0xF0}, 60}, {{0xF2}, 61},
  };
  for (const auto& [keys, slot] : rebound) {
    KeyMatchResult result = MatchKeys(tables.control.data(), keys);
    EXPECT_EQ(result.kind, KeyMatch::kFull) << slot;
    EXPECT_EQ(result.slot, slot);
  }
  // The old sequences must be gone as well, or typing them would still start the commands: Ctrl-Q
  // F and Ctrl-L no longer match.
  EXPECT_EQ(MatchKeys(tables.control.data(), std::vector<uint8_t>{0x11, 'f'}).kind,
            KeyMatch::kNone);
  EXPECT_EQ(MatchKeys(tables.control.data(), std::vector<uint8_t>{0x0C}).kind, KeyMatch::kNone);
}

TEST(KeyTables, SetSlotKeysLengthensInPlaceAndKeepsLaterSlots) {
  KeyTables tables = DefaultKeyTables();
  const uint8_t keys[] = {0x11, 0x11, 0x01};
  // Can fail, and the lookups below mean nothing if it did.
  ASSERT_TRUE(SetSlotKeys(tables.control, 17, keys));
  EXPECT_EQ(MatchKeys(tables.control.data(), std::vector<uint8_t>{0x11, 'q', 'a'}).slot, 17);
  // Slot 62 lies behind the lengthened entry in the packed table, so finding it shows that the
  // later entries were moved along intact.
  EXPECT_EQ(MatchKeys(tables.control.data(), std::vector<uint8_t>{0x10}).slot, 62);
}

TEST(KeyTables, DelimiterSets) {
  KeyTables tables = DefaultKeyTables();
  // The zero byte is a delimiter too, which a set kept as a C string could not express.
  for (uint8_t d : std::vector<uint8_t>{'<', ';', '\'', '\\', '\t', ' ', 0}) {
    EXPECT_TRUE(IsDelimiter(tables.standardDelimiters, d)) << int{d};
  }
  EXPECT_FALSE(IsDelimiter(tables.standardDelimiters, '_'));
  EXPECT_FALSE(IsDelimiter(tables.standardDelimiters, 'A'));
  EXPECT_TRUE(IsDelimiter(tables.spaceDelimiters, ' '));
  EXPECT_FALSE(IsDelimiter(tables.spaceDelimiters, ';'));
}

}  // namespace
}  // namespace korvan
