// Option letters, byte classes and the comparisons of the matcher.
#include "editor/search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "editor/editor_state.h"

namespace korvan {
namespace {

// Reads search options and finds a pattern in a stretch of text. Forward and Backward walk over
// the start positions, drop those whose first byte differs even with the case bit set, and let
// MatchAt compare the rest exactly, ignoring case or by sound codes. Where whole words are wanted,
// WholeWord has the last say, and a refused candidate only sends the walk on to the next start.
// Searching changes nothing in the matcher, so one can serve repeated searches.
constexpr uint8_t kCaseBit = 0x20;

bool IsLetter(uint8_t byte) {
  uint8_t upper = static_cast<uint8_t>(byte & ~kCaseBit);
  return upper >= 'A' && upper <= 'Z';
}

// Equal, or differing only in case where the pattern has a letter.
bool SameIgnoringCase(uint8_t textByte, uint8_t patternByte) {
  // The letter test matters because other pairs differ by 20h too: 40h and 60h must not match each
  // other.
  return textByte == patternByte || ((textByte ^ patternByte) == kCaseBit && IsLetter(patternByte));
}

// Later writes override earlier ones: 9 for every byte, 8 for 20h to 7Fh, 7 for digits, then 0 to
// 6 for the letters in both cases. Letters in one group sound alike; group 0 is the one the
// comparison passes over.
constexpr std::array<uint8_t, 256> MakeSoundCodes() {
  std::array<uint8_t, 256> codes{};
  for (int b = 0; b < 256; ++b) codes[b] = 9;
  for (int b = 0x20; b < 0x80; ++b) codes[b] = 8;
  for (int b = '0'; b <= '9'; ++b) codes[b] = 7;
  const char* groups[] = {"AEHIOQUWY", "BFPV", "CGJKSXZ", "DT", "L", "MN", "R"};
  for (uint8_t code = 0; code < 7; ++code) {
    for (const char* c = groups[code]; *c != 0; ++c) {
      codes[static_cast<uint8_t>(*c)] = code;
      codes[static_cast<uint8_t>(*c | kCaseBit)] = code;
    }
  }
  return codes;
}

constexpr std::array<uint8_t, 256> kSoundCodes = MakeSoundCodes();

constexpr std::pair<uint8_t, uint8_t> kOptionLetters[] = {
    {'W', kFindWholeWords}, {'N', kFindNoAsking}, {'U', kFindIgnoreCase}, {'G', kFindGlobal},
    {'B', kFindBackward},   {'L', kFindInBlock},  {'S', kFindSoundsLike},
};

}  // namespace

// Letters count in either case, and unknown characters are ignored. Digits build one number even
// with letters between them, so "1g2" sets kFindGlobal and count 12.
SearchOptions ParseOptions(std::span<const uint8_t> optionsText) {
  SearchOptions options;
  for (uint8_t c : optionsText) {
    if (c >= '0' && c <= '9') {
      // A count too large for 16 bits stays at the largest one rather than wrapping.
      uint32_t count = uint32_t{options.count} * 10 + (c - '0');
      options.count =
          static_cast<uint16_t>(std::min<uint32_t>(count, std::numeric_limits<uint16_t>::max()));
      continue;
    }
    for (auto [letter, bit] : kOptionLetters) {
      if ((c & ~kCaseBit) == letter) options.bits |= bit;
    }
  }
  return options;
}

bool IsWordByte(uint8_t byte) {
  return IsLetter(byte) || (byte >= '0' && byte <= '9');
}

uint8_t SoundCode(uint8_t byte) {
  return kSoundCodes[byte];
}

// Sounds-like switches on the whole-word test as well. The initializer of first_ reads pattern[0],
// which is why an empty pattern is not allowed.
Matcher::Matcher(std::span<const uint8_t> pattern, uint8_t options)
    : pattern_(pattern),
      wholeWords_((options & (kFindWholeWords | kFindSoundsLike)) != 0),
      ignoreCase_((options & kFindIgnoreCase) != 0),
      soundsLike_((options & kFindSoundsLike) != 0),
      first_(static_cast<uint8_t>(pattern[0] | kCaseBit)) {}

std::optional<uint16_t> Matcher::MatchAt(const uint8_t* text, uint16_t at, uint16_t limit) const {
  if (soundsLike_) return SoundsLikeAt(text, at, limit);
  // Added in 32 bits, since a start near FFFFh plus the length would wrap in 16 bits and pass the
  // test.
  if (uint32_t{at} + pattern_.size() > limit) return std::nullopt;
  const uint8_t* candidate = text + at;
  for (size_t i = 0; i < pattern_.size(); ++i) {
    bool same =
        ignoreCase_ ? SameIgnoringCase(candidate[i], pattern_[i]) : candidate[i] == pattern_[i];
    if (!same) return std::nullopt;
  }
  return static_cast<uint16_t>(at + pattern_.size());
}

// After the first bytes, codes 0 and repeats of the code matched last are passed over in both
// the pattern and the text; the match runs on to the first byte with a new code.
std::optional<uint16_t> Matcher::SoundsLikeAt(const uint8_t* text, uint16_t at,
                                              uint16_t limit) const {
  if (at >= limit || !SameIgnoringCase(text[at], pattern_[0])) return std::nullopt;
  // No code equals -1, so the first byte's own code is not taken as matched: in the pattern "BP"
  // the P must still find a partner.
  int last = -1;
  uint32_t t = at + 1u;
  auto passedOver = [&](uint8_t code) { return code == 0 || code == last; };
  for (size_t p = 1; p < pattern_.size(); ++p) {
    uint8_t code = SoundCode(pattern_[p]);
    if (passedOver(code)) continue;
    while (t < limit && passedOver(SoundCode(text[t]))) ++t;
    // "Robert" finds "Rupert": o and u are passed over, b and p share code 1, e is passed over,
    // and r and t match themselves.
    if (t >= limit || SoundCode(text[t]) != code) return std::nullopt;
    last = code;
    ++t;
  }
  while (t < limit && passedOver(SoundCode(text[t]))) ++t;
  return static_cast<uint16_t>(t);
}

// A match at the range's start or end is not tested on that side: the byte there lies outside
// the range.
bool Matcher::WholeWord(const uint8_t* text, Match m, SearchRange range, ByteBefore before) const {
  // Skipped for a match ending at range.end or, after a backward search, beyond it.
  if (m.end < range.end && IsWordByte(text[m.end])) return false;
  // kFromText looks at the byte in the text, kNone takes the start as a word boundary, and kGiven
  // tests the byte the caller supplies instead.
  switch (before.kind) {
    case ByteBefore::kFromText:
      return m.start <= range.start || !IsWordByte(text[m.start - 1]);
    case ByteBefore::kNone:
      return true;
    case ByteBefore::kGiven:
      return !IsWordByte(before.byte);
  }
  return true;
}

std::optional<Match> Matcher::Forward(const uint8_t* text, uint16_t from, SearchRange range,
                                      ByteBefore before) const {
  for (uint32_t at = from; at < range.end; ++at) {
    if ((text[at] | kCaseBit) != first_) continue;
    std::optional<uint16_t> end = MatchAt(text, static_cast<uint16_t>(at), range.end);
    if (!end) continue;
    Match m{static_cast<uint16_t>(at), *end};
    // `before` describes only the place ahead of `from`; later candidates have their preceding
    // byte in the text.
    if (wholeWords_ && !WholeWord(text, m, range, at == from ? before : ByteBefore{})) continue;
    return m;
  }
  return std::nullopt;
}

std::optional<Match> Matcher::Backward(const uint8_t* text, uint16_t from, SearchRange range,
                                       uint16_t textEnd) const {
  // Signed, so that the loop can step below 0 when range.start is 0, and `from` = 0 tests nothing.
  for (int at = from - 1; at >= range.start; --at) {
    if ((text[at] | kCaseBit) != first_) continue;
    // Limited by textEnd, not range.end, so a match may start below `from` and run past it.
    std::optional<uint16_t> end = MatchAt(text, static_cast<uint16_t>(at), textEnd);
    if (!end) continue;
    Match m{static_cast<uint16_t>(at), *end};
    if (wholeWords_ && !WholeWord(text, m, range, {})) continue;
    return m;
  }
  return std::nullopt;
}

}  // namespace korvan
