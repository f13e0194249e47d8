// The matcher by itself: option letters, byte classes and matches over a range of text.
#include "editor/search.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"

namespace korvan {
namespace {

// The span points into the string, so the string has to live as long as the span is used.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(SearchOptions, LettersInEitherCaseAndDigitsInTheOrderTyped) {
  struct Case {
    const char* text;
    uint8_t bits;
    uint16_t count;
  };
  // Digits add up across whatever stands between them, so "1x2" gives 1 * 10 + 2 = 12, and unknown
  // letters are ignored. The seven letters in mixed case set seven different bits, 7Fh together.
  const Case cases[] = {
      {"", 0, 0},
      {" ", 0, 0},
      {"g3n", kFindGlobal | kFindNoAsking, 3},
      {"1x2", 0, 12},
      {"wNuGbLs", 0x7F, 0},
      {"99999999", 0, 65535},  // too large for 16 bits: the largest count
  };
  for (const Case& c : cases) {
    SearchOptions options = ParseOptions(Bytes(c.text));
    EXPECT_EQ(options.bits, c.bits) << c.text;
    EXPECT_EQ(options.count, c.count) << c.text;
  }
}

TEST(SearchBytes, WordBytesAndSoundCodes) {
  const std::string words = "AZaz09";
  // The neighbours of the letter ranges in ASCII, such as @ and [ around A to Z, catch a range
  // test that is off by one. The underscore is no word byte, which is why a whole-word search for
  // my finds my_var.
  const std::string others = std::string("_ @[`{") + "\x80\xff";
  for (char c : words) EXPECT_TRUE(IsWordByte(static_cast<uint8_t>(c))) << c;
  for (char c : others) EXPECT_FALSE(IsWordByte(static_cast<uint8_t>(c))) << int(c);

  // Bytes with equal codes sound alike: y and i both have 0, so Smyth can match Smith. Digits,
  // other printable bytes and the rest have codes of their own.
  const std::pair<const char*, uint8_t> codes[] = {
      {"AEHIOQUWYaehioquwy", 0},
      {"BFPVbfpv", 1},
      {"CGJKSXZcgjksxz", 2},
      {"DTdt", 3},
      {"Ll", 4},
      {"MNmn", 5},
      {"Rr", 6},
      {"0123456789", 7},
      {" !/:@[`{\x7f", 8},
      {"\x01\x1f\x80\xff", 9},
  };
  for (const auto& [bytes, code] : codes) {
    for (const char* b = bytes; *b != 0; ++b) {
      EXPECT_EQ(SoundCode(static_cast<uint8_t>(*b)), code) << int(static_cast<uint8_t>(*b));
    }
  }
}

struct MatchCase {
  const char* name;
  std::string pattern;
  std::string options;
  std::string text;
  int from;
  int expectStart;  // -1: no match
  int expectEnd;
  int rangeStart = 0;
  int rangeEnd = -1;  // -1: the text's length
};

// Shared by both directions; the cases differ only in what the starting point means, a first
// candidate going forward and an upper bound going backward.
void Check(const MatchCase& c, bool backward) {
  Matcher matcher(Bytes(c.pattern), ParseOptions(Bytes(c.options)).bits);
  auto length = static_cast<uint16_t>(c.text.size());
  SearchRange range{static_cast<uint16_t>(c.rangeStart),
                    c.rangeEnd < 0 ? length : static_cast<uint16_t>(c.rangeEnd)};
  const auto* text = reinterpret_cast<const uint8_t*>(c.text.data());
  auto from = static_cast<uint16_t>(c.from);
  std::optional<Match> m =
      backward ? matcher.Backward(text, from, range, length) : matcher.Forward(text, from, range);
  if (c.expectStart < 0) {
    EXPECT_FALSE(m.has_value()) << c.name;
    return;
  }
  // Leaves this function alone on failure, so the remaining cases still run, and keeps the lines
  // below from reading an empty optional.
  ASSERT_TRUE(m.has_value()) << c.name;
  EXPECT_EQ(m->start, c.expectStart) << c.name;
  EXPECT_EQ(m->end, c.expectEnd) << c.name;
}

TEST(Matcher, Forward) {
  // With U, [ and { must stay apart although they differ by the same bit as a letter's two cases.
  // With S, the match runs on over vowel-like and repeated codes: "Smythe." ends at 6, behind the
  // e, and "Smitt" at 5, behind the second t. In "Smithson" the s after th brings a new code, so
  // the word does not match. In "xmyz" the range 1 to 3 hides both neighbours from the whole-word
  // test.
  const MatchCase cases[] = {
      {"exact is case-sensitive", "begin", "", "Begin begin", 0, 6, 11},
      {"from the starting point on", "ab", "", "ab ab", 1, 3, 5},
      {"U finds other cases", "Begin", "u", "x BEGIN", 0, 2, 7},
      {"U keeps punctuation apart", "[", "u", "{", 0, -1, 0},
      {"U: only the pattern's letters fold", "a{", "u", "A[", 0, -1, 0},
      {"a match must end within the range", "abc", "", "abcd", 0, -1, 0, 0, 2},
      {"W: the underscore separates words", "my", "w", "myvar my_var", 0, 6, 8},
      {"W: a digit joins the word", "my", "w", "my2", 0, -1, 0},
      {"W at the start of the text", "my", "w", "my x", 0, 0, 2},
      {"W: the byte before is tested also at the range end", "my", "w", "xmy", 0, -1, 0},
      {"W: bytes outside the range are not tested", "my", "w", "xmyz", 0, 1, 3, 1, 3},
      {"S: a sound-alike", "Smith", "s", "a Smyth b", 0, 2, 7},
      {"S: a trailing vowel belongs to the match", "Smith", "s", "Smythe.", 0, 0, 6},
      {"S: a repeated code is passed over", "Smith", "s", "Smitt x", 0, 0, 5},
      {"S: the first letter in either case", "smith", "s", "SMITH", 0, 0, 5},
      {"S: the first letter must agree", "Smith", "s", "Zmith", 0, -1, 0},
      {"S is a whole-word test", "Smith", "s", "Smithson", 0, -1, 0},
      {"S: the range may end the match", "Smith", "s", "x Smyth", 0, 2, 7},
      {"S: the range ends before the pattern", "Smith", "s", "x Smy", 0, -1, 0},
      {"a byte 1Ah is ordinary", "\x1a", "", "ab\x1a", 0, 2, 3},
  };
  for (const MatchCase& c : cases) Check(c, false);
}

TEST(Matcher, Backward) {
  // The start must lie below the point, while the end may pass it: from 1, "abc" is found at 0 to
  // 3. In the last case the nearer "ab" at 3 is rejected for the c behind it, and the search goes
  // on down to 0.
  const MatchCase cases[] = {
      {"the nearest start below the point", "ab", "", "ab ab ab", 6, 3, 5},
      {"a match may reach past the point", "abc", "", "abc", 1, 0, 3},
      {"nothing at the point itself", "ab", "", "ab", 0, -1, 0},
      {"nothing below the range start", "ab", "", "ab ab", 3, -1, 0, 1},
      {"U and W backward", "AB", "uw", "ab abc", 6, 0, 2},
  };
  for (const MatchCase& c : cases) Check(c, true);
}

TEST(Matcher, ByteBeforeTheFirstCandidateCanBeGiven) {
  const std::string text = "a my", pattern = "my";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  Matcher matcher(Bytes(pattern), kFindWholeWords);
  SearchRange range{0, 4};
  // By default the byte before the candidate is read from the text, here the blank at offset 1.
  EXPECT_TRUE(matcher.Forward(bytes, 2, range).has_value());
  // The given x replaces that blank in the test and, being a word byte, rules the match out.
  EXPECT_FALSE(matcher.Forward(bytes, 2, range, {ByteBefore::kGiven, 'x'}).has_value());
  // With no byte before it, the candidate is treated as if it stood at the start of the text.
  EXPECT_TRUE(matcher.Forward(bytes, 2, range, {ByteBefore::kNone}).has_value());
}

}  // namespace
}  // namespace korvan
