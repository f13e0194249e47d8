// The matcher of the find and replace commands: option letters and repeat count, and the search
// for a pattern forward or backward over a range of the text, exact, ignoring case, by whole
// words or sounding alike.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace korvan {

// The option bits the letters of an options text set (kFind* in editor_state.h) and the
// repeat count its digits form, 0 when it has none.
struct SearchOptions {
  uint8_t bits = 0;
  uint16_t count = 0;
};
SearchOptions ParseOptions(std::span<const uint8_t> optionsText);

// Letters and digits, the only bytes that join a word for the whole-word test.
bool IsWordByte(uint8_t byte);
// The code a byte has for the sounds-like comparison, 0 to 9.
uint8_t SoundCode(uint8_t byte);

// The range a search covers: no whole-word test looks outside it.
struct SearchRange {
  uint16_t start;
  uint16_t end;
};

struct Match {
  uint16_t start;
  uint16_t end;  // the position after the match
};

// What stands before the first candidate of a forward search, for the whole-word test.
struct ByteBefore {
  enum Kind : uint8_t { kFromText, kNone, kGiven } kind = kFromText;
  uint8_t byte = 0;
};

class Matcher {
 public:
  // Pre: the pattern is not empty, and outlives the matcher, which keeps a view of it. Uses the
  // bits W, U and S of `options`.
  Matcher(std::span<const uint8_t> pattern, uint8_t options);

  // The first match starting at `from` or later that ends at or before range.end.
  std::optional<Match> Forward(const uint8_t* text, uint16_t from, SearchRange range,
                               ByteBefore before = {}) const;
  // The match nearest below `from`, starting at range.start or later; it may reach past `from`
  // but not past textEnd.
  std::optional<Match> Backward(const uint8_t* text, uint16_t from, SearchRange range,
                                uint16_t textEnd) const;

 private:
  // The end of a match starting at `at` and ending at or before `limit`.
  std::optional<uint16_t> MatchAt(const uint8_t* text, uint16_t at, uint16_t limit) const;
  std::optional<uint16_t> SoundsLikeAt(const uint8_t* text, uint16_t at, uint16_t limit) const;
  bool WholeWord(const uint8_t* text, Match m, SearchRange range, ByteBefore before) const;

  std::span<const uint8_t> pattern_;
  bool wholeWords_, ignoreCase_, soundsLike_;
  uint8_t first_;  // the first pattern byte with bit 20h set, for the quick test
};

}  // namespace korvan
