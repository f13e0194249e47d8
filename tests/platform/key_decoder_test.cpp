// The key decoder on bytes as terminals send them: every key group, the keyboard modes, the
// probe's answers, and broken input.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

// Events as text: a key as its word ("1E61"), locks "L40", "SCR", "K29", "M2", "DA".
std::string Show(const std::vector<KeyEvent>& events) {
  std::string text;
  for (const KeyEvent& e : events) {
    char item[32];
    switch (e.kind) {
      case KeyEvent::Kind::kKey:
        std::snprintf(item, sizeof item, "%04X", e.value);
        break;
      case KeyEvent::Kind::kLocks:
        std::snprintf(item, sizeof item, "L%02X", e.value);
        break;
      case KeyEvent::Kind::kScrollLock:
        std::snprintf(item, sizeof item, "SCR");
        break;
      case KeyEvent::Kind::kKittyFlags:
        std::snprintf(item, sizeof item, "K%u", e.value);
        break;
      case KeyEvent::Kind::kModifyOtherKeys:
        std::snprintf(item, sizeof item, "M%u", e.value);
        break;
      case KeyEvent::Kind::kDeviceAttributes:
        std::snprintf(item, sizeof item, "DA");
        break;
      case KeyEvent::Kind::kMouse:
        std::snprintf(item, sizeof item, "B%u@%u,%u%s", e.value, e.row, e.col,
                      e.release ? "r" : "");
        break;
    }
    if (!text.empty()) text += ' ';
    text += item;
  }
  return text;
}

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      text += "\\e";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// Bytes as one read, then a pause.
std::string Decode(const std::string& bytes, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  std::vector<KeyEvent> events;
  decoder.Feed(bytes, events);
  decoder.Flush(events);
  return Show(events);
}

struct Case {
  std::string bytes;
  const char* expected;
};

void ExpectAll(const std::vector<Case>& cases, KeyDecoder::Options options = {}) {
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes, options), c.expected) << "input: " << Escaped(c.bytes);
  }
}

TEST(KeyDecoder, PrintableAndControlKeys) {
  ExpectAll({
      {"a", "1E61"},
      {"A", "1E41"},
      {"!", "0221"},
      {"1", "0231"},
      {"@", "0340"},
      {" ", "3920"},
      {"~", "297E"},
      {"{", "1A7B"},
      {"\"", "2822"},
      {"z/?", "2C7A 352F 353F"},
      {"\r", "1C0D"},
      {"\n", "1C0A"},
      {"\t", "0F09"},
      {"\x7f", "0E08"},
      {"\x08", "2308"},
      {std::string("\x01\x0b\x11\x1a", 4), "1E01 250B 1011 2C1A"},
      {std::string("\x03\x13\x1a", 3), "2E03 1F13 2C1A"},
      {std::string("\x00", 1), "0300"},
      {"\x1c\x1d\x1e\x1f", "2B1C 1B1D 071E 0C1F"},
  });
}

TEST(KeyDecoder, BackspaceSendingCtrlHIsBackspace) {
  KeyDecoder::Options options;
  options.backspaceIsCtrlH = true;
  ExpectAll({{"\x08", "0E08"}, {"\x1b\x08", "0E00"}}, options);
}

TEST(KeyDecoder, EscAndEscPrefixedAlt) {
  ExpectAll({
      {"\x1b", "011B"},
      {"\x1b\x1b", "0100"},
      {"\x1bx", "2D00"},
      {"\x1bX", "2D00"},
      {"\x1b"
       "a\x1bz",
       "1E00 2C00"},
      {"\x1b"
       "1\x1b"
       "0\x1b-\x1b=",
       "7800 8100 8200 8300"},
      {"\x1b\x7f", "0E00"},
      {"\x1b\r", "1C00"},
      {"\x1b\t", "A500"},
      {"\x1b[", "1A00"},
      {"\x1bO", "1800"},
      {"\x1b\x1b[A", "9800"},
      {"\x1b[Z", "0F00"},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  ExpectAll({
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "4800 5000 4D00 4B00"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", "4800 5000 4D00 4B00"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF", "4700 4F00 4700 4F00"},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "4700 4F00 4700 4F00"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "5200 5300 4900 5100"},
      {"\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D", "8D00 9100 7400 7300"},
      {"\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~", "7700 7500 8400 7600"},
      {"\x1b[2;5~\x1b[3;5~", "9200 9300"},
      {"\x1b[1;3A\x1b[1;3B\x1b[1;3C\x1b[1;3D", "9800 A000 9D00 9B00"},
      {"\x1b[1;3H\x1b[1;3F\x1b[5;3~\x1b[6;3~\x1b[2;3~\x1b[3;3~", "9700 9F00 9900 A100 A200 A300"},
      {"\x1b[1;2A\x1b[3;2~", "4800 5300"},
      {"\x1b[E\x1b[1;5E", "4C00 8F00"},
  });
}

TEST(KeyDecoder, FunctionKeys) {
  ExpectAll({
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "3B00 3C00 3D00 3E00"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "3B00 3C00 3D00 3E00"},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "3F00 4000 4100 4200 4300 4400"},
      {"\x1b[23~\x1b[24~", "8500 8600"},
      {"\x1b[1;2P\x1b[1;2R\x1b[15;2~\x1b[21;2~\x1b[23;2~\x1b[24;2~",
       "5400 5600 5800 5D00 8700 8800"},
      {"\x1b[1;5P\x1b[1;5S\x1b[17;5~\x1b[21;5~\x1b[23;5~\x1b[24;5~",
       "5E00 6100 6300 6700 8900 8A00"},
      {"\x1b[1;3P\x1b[1;3Q\x1b[20;3~\x1b[21;3~\x1b[23;3~\x1b[24;3~",
       "6800 6900 7000 7100 8B00 8C00"},
      {"\x1b[[A\x1b[[E", "3B00 3F00"},
  });
}

TEST(KeyDecoder, ModifyOtherKeys) {
  ExpectAll({
      {"\x1b[27;5;105~", "1709"},  // Ctrl-I, told from Tab
      {"\x1b[27;5;109~", "320D"},  // Ctrl-M, told from Enter
      {"\x1b[27;5;9~\x1b[27;3;9~", "9400 A500"},
      {"\x1b[27;5;13~\x1b[27;3;13~", "1C0A 1C00"},
      {"\x1b[27;5;127~", "0E7F"},  // Ctrl-Backspace
      {"\x1b[27;3;97~\x1b[27;4;65~", "1E00 1E00"},
      {"\x1b[27;6;64~\x1b[27;5;45~", "0300 0C1F"},
      {"\x1b[27;5;49~", ""},  // Ctrl-1: the PC has no word for it
      {"\x1b[105;5u\x1b[127;5u", "1709 0E7F"},
  });
}

TEST(KeyDecoder, KittyKeys) {
  ExpectAll({
      {"\x1b[97u\x1b[97;2u\x1b[97:65;2;65u", "1E61 1E41 1E41"},
      {"\x1b[97;5u\x1b[97;3u\x1b[97;7u", "1E01 1E00 1E00"},
      {"\x1b[13u\x1b[13;5u\x1b[9u\x1b[9;2u", "1C0D 1C0A 0F09 0F00"},
      {"\x1b[127u\x1b[127;5u\x1b[127;3u", "0E08 0E7F 0E00"},
      {"\x1b[27u\x1b[27;3u", "011B 0100"},
      {"\x1b[49:33;2;33u", "0221"},
      {"\x1b[57399u\x1b[57407u\x1b[57417u\x1b[57427u", "5230 4838 4B00 4C00"},
      {"\x1b[57414u\x1b[57410u\x1b[57411u\x1b[57412;5u", "1C0D 352F 372A 8E00"},
      {"\x1b[57441;2u\x1b[57442;5u\x1b[57358u", ""},  // modifier and lock keys alone
      {"\x1b[57376u\x1b[57376;2u\x1b[57428u", ""},    // F13 and a media key type nothing
      {"\x1b[97;1:3u", ""},                           // a release
      {"\x1b[97;1:2u", "1E61"},                       // a repeat
      {"\x1b[233;;233u", "0082"},                     // text in the user's layout
      {"\x1b[1092::97;5u", "1E01"},                   // Ctrl with the base-layout key
      {"\x1b[1092;1;1092u", "FE00"},                  // a character code page 437 lacks
      {"\x1b[57359u\x1b[24;6~", "SCR SCR"},           // Scroll Lock, and Ctrl-Shift-F12 for it
  });
}

TEST(KeyDecoder, KittyReportsLockStates) {
  KeyDecoder::Options options;
  options.kittyLocks = true;
  ExpectAll(
      {
          {"\x1b[97;65;65u", "L40 1E41"},  // Caps Lock on: the text is upper case
          {"\x1b[97;129u", "L20 1E61"},    // Num Lock on
          {"\x1b[1;197D", "L60 7300"},     // both, with Ctrl-Left
          {"\x1b[97u", "L00 1E61"},        // both off
      },
      options);
}

TEST(KeyDecoder, Utf8TextBecomesCodePage437) {
  ExpectAll({
      {"\xc3\xa9\xc3\xbc\xc3\x87", "0082 0081 0080"},
      {"\xe2\x96\x91\xc2\xa3", "00B0 009C"},
      {"\xce\xb1", "00E0"},  // alpha: character E0h with scan code 0, not a grey key
      {"\xe2\x82\xac"
       "a",
       "FE00 1E61"},  // no euro sign in code page 437: the character is handed on as itself
      {"\xc3"
       "a",
       "1E61"},  // a lead byte without its continuation
      {"\xa9"
       "b",
       "3062"},  // a stray continuation byte
      {"\xc3", ""},
  });
}

TEST(KeyDecoder, ProbeAnswers) {
  ExpectAll({
      {"\x1b[?29u\x1b[?62;22c", "K29 DA"},
      {"\x1b[>4;2m\x1b[?1;2c", "M2 DA"},
      {"\x1b[>4;0m", "M0"},
      {"\x1b[>0;95;0c", ""},
  });
}

TEST(KeyDecoder, BrokenAndUnknownSequencesAreDroppedWhole) {
  ExpectAll({
      {"\x1b[1;5\x01x", "1E01 2D78"},  // cut short by a control byte, which then counts
      {"\x1b[99~x\x1b[1;5Xy", "2D78 1579"},
      {"\x1b[200~pasted\x1b[201~", "1970 1E61 1F73 1474 1265 2064"},
      {"\x1b[1;5", ""},
      {"\x1b[?1;2$yq", "1071"},
      {"\x1b[" + std::string(300, '1') + "Ab", "3062"},
      {"\x1b[1:2:3:4:5:6;1;2;3;4;5;6;7;8;9~c", "2E63"},
  });
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
  KeyDecoder decoder;
  std::vector<KeyEvent> events;
  for (std::string part : {"x\x1b", "[1;", "5A", "\x1b", "O", "P\xc3", "\xa9"}) {
    decoder.Feed(part, events);
  }
  EXPECT_EQ(Show(events), "2D78 8D00 3B00 0082");
  EXPECT_FALSE(decoder.HasPending());
  decoder.Feed("\x1b", events);
  EXPECT_TRUE(decoder.HasPending());
  decoder.Flush(events);
  EXPECT_EQ(Show(events), "2D78 8D00 3B00 0082 011B");
}

// Typed ahead that is discarded while part of it is still pending: the pending part gives no
// key when it ends, a probe answer in it still counts, and what comes after is kept.
TEST(KeyDecoder, DroppedPendingBytesGiveNoKeys) {
  struct DropCase {
    const char* before;  // fed before the drop
    const char* after;   // fed after it, then the pause
    const char* events;
  };
  const DropCase cases[] = {
      {"a\x1b", "", ""},                 // an Esc not yet timed
      {"\x1b", "x", ""},                 // ESC x would be Alt-X
      {"\x1b[1;5", "Db", "L00 3062"},    // Ctrl-Left cut across the drop
      {"\x1b[?62;", "22cz", "DA 2C7A"},  // a late probe answer
      {"\x1b[>4", ";2m\x1b[?1u", "M2 K1"},
      {"q", "\x1b", "011B"},                                 // nothing pending: later keys stay
      {"\x1b[97;", "65;65u\x1b[97;65;65u", "L40 L40 1E41"},  // locks still count
  };
  for (const DropCase& c : cases) {
    KeyDecoder decoder({.kittyLocks = true});
    std::vector<KeyEvent> events;
    decoder.Feed(c.before, events);
    events.clear();
    decoder.DropPendingKeys();
    decoder.Feed(c.after, events);
    decoder.Flush(events);
    EXPECT_EQ(Show(events), c.events) << Escaped(c.before) << " | " << Escaped(c.after);
  }
}

TEST(KeyDecoder, AnyGarbageLeavesTheNextKeyIntact) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245 + 12345, (seed >> 16) & 0x7FFF; };
  const std::string alphabet = "\x1b[O;:?>0123456789uA~mcZ\x7f\xc3\xa9\xe2\x80\x01";
  for (int round = 0; round < 3000; ++round) {
    std::string garbage;
    for (size_t n = next() % 24; n > 0; --n) garbage += alphabet[next() % alphabet.size()];
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    for (size_t at = 0; at < garbage.size();) {
      size_t chunk = 1 + next() % 5;
      decoder.Feed(garbage.substr(at, chunk), events);
      at += chunk;
    }
    decoder.Flush(events);
    events.clear();
    decoder.Feed("a", events);
    ASSERT_EQ(Show(events), "1E61") << "after " << Escaped(garbage);
  }
}

TEST(KeyDecoder, ACharacterCodePage437LacksCarriesItselfThroughTheTypeAhead) {
  KeyDecoder decoder;
  std::vector<KeyEvent> events;
  decoder.Feed("\xe2\x82\xac\xf0\x9f\x98\x80", events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].value, kWideCharKey);
  EXPECT_EQ(events[0].text, U'\u20ac');
  EXPECT_EQ(events[1].text, U'\U0001F600');
  HeadlessHost host;
  VideoMemory video;
  KeyboardService keyboard(host, video);
  ASSERT_TRUE(keyboard.Push(events[0].value, false, events[0].text));
  ASSERT_TRUE(keyboard.Push(0x1E61));
  EXPECT_EQ(keyboard.ReadKey(), kWideCharKey);
  EXPECT_EQ(keyboard.LastReadText(), U'\u20ac');
  EXPECT_EQ(keyboard.ReadKey(), 0x1E61);
  EXPECT_EQ(keyboard.LastReadText(), 0u);
}

// Typed, pasted or as a kitty key's text, a private-use character is one like any other; only
// kitty's key codes in that range stand for keys that type nothing.
TEST(KeyDecoder, APrivateUseCharacterIsHandedOnAsItself) {
  KeyDecoder decoder;
  std::vector<KeyEvent> events;
  decoder.Feed("\xee\x80\x80\x1b[200~\xef\xa3\xbf\x1b[201~\x1b[57344;;57344u", events);
  ASSERT_EQ(Show(events), "FE00 FE00 FE00");
  EXPECT_EQ(events[0].text, U'\uE000');
  EXPECT_EQ(events[1].text, U'\uF8FF');
  EXPECT_TRUE(events[1].pasted);
  EXPECT_EQ(events[2].text, U'\uE000');
}

}  // namespace
}  // namespace korvan
