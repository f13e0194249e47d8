// Bracketed paste through the key decoder and the keyboard service: the text's keys marked as
// pasted, its line ends and TABs as the Enter and Tab keys, and nothing of it read as a command.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/key_decoder.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

// Keys as their words, a pasted one with a "p" after it; other events as "*".
std::string Keys(const std::vector<KeyEvent>& events) {
  std::string text;
  for (const KeyEvent& e : events) {
    char item[16];
    if (e.kind == KeyEvent::Kind::kKey) {
      std::snprintf(item, sizeof item, "%04X%s", e.value, e.pasted ? "p" : "");
    } else {
      std::snprintf(item, sizeof item, "*");
    }
    if (!text.empty()) text += ' ';
    text += item;
  }
  return text;
}

TEST(BracketedPaste, TextBetweenTheMarksIsPastedAsItStands) {
  struct Case {
    std::vector<std::string> reads;  // the input, as the reads that bring it
    const char* keys;
  };
  const Case cases[] = {
      {{"\x1b[200~ab\x1b[201~c"}, "1E61p 3062p 2E63"},
      // CR, LF and CR LF are one line end each; TAB is the Tab key.
      {{"\x1b[200~a\rb\nc\r\n\td\x1b[201~"}, "1E61p 1C0Dp 3062p 1C0Dp 2E63p 1C0Dp 0F09p 2064p"},
      {{"\x1b[200~\r", "\n\r\r\x1b[201~"}, "1C0Dp 1C0Dp 1C0Dp"},
      // The end mark cut across reads; an ESC or a control byte in the text is dropped.
      {{"\x1b[200~a\x1b[20", "1~b"}, "1E61p 3062"},
      {{"\x1b[200~\x1b\x01\x7f\x1b[A\x1b[201~"}, "1A5Bp 1E41p"},
      // Text beyond ASCII as its code page 437 character, except the glyphs of control codes
      // (U+263A is 01h, U+2302 7Fh), which would be commands: they come as characters code
      // page 437 lacks, for the reader to take or refuse. The commands' own bytes are dropped.
      {{"\x1b[200~\xc3\xa9\xe2\x98\xba\xe2\x8c\x82\x1b[201~"}, "0082p FE00p FE00p"},
      {{"\x1b[200~\x0b\x11\x1b[201~\x0b"}, "250B"},
      // An end mark without a start is nothing; a start mark as text inside the paste too.
      {{"\x1b[201~a"}, "1E61"},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    std::string shown;
    for (const std::string& read : c.reads) {
      decoder.Feed(read, events);
      shown += read + "|";
    }
    EXPECT_EQ(Keys(events), c.keys) << shown;
    EXPECT_FALSE(decoder.HasPending()) << shown;
  }
}

TEST(BracketedPaste, APauseInsideAPasteIsNoEscAndAFlushEndsIt) {
  KeyDecoder decoder({false, true});  // the kitty protocol reports lock states on its keys
  std::vector<KeyEvent> events;
  decoder.Feed("\x1b[200~x\x1b", events);
  EXPECT_FALSE(decoder.HasPending()) << "no Esc timeout runs inside a paste";
  decoder.Feed("[201~", events);
  decoder.Feed("\x1b[200~y", events);
  decoder.Flush(events);
  decoder.Feed("z", events);
  EXPECT_EQ(Keys(events), "2D78p 1579p 2C7A") << "the paste marks carry no lock states";
}

TEST(BracketedPaste, TheTypeAheadKeepsTheMarkOfEachKey) {
  HeadlessHost host;
  VideoMemory video;
  KeyboardService keyboard(host, video);
  std::string text(40, 'q');
  host.Input("a\x1b[200~" + text + "\x1b[201~b");
  std::string read;
  bool marksRight = true;
  for (size_t k = 0; k < text.size() + 2; ++k) {
    bool waitingPasted = keyboard.CheckKey() && keyboard.WaitingPasted();
    KeyStroke key = keyboard.ReadKey();
    bool pasted = keyboard.LastReadPasted();
    bool expected = k > 0 && k <= text.size();
    marksRight = marksRight && pasted == expected && waitingPasted == expected;
    read += static_cast<char>(CharCode(key));
  }
  EXPECT_EQ(read, "a" + text + "b");
  EXPECT_TRUE(marksRight);
}

}  // namespace
}  // namespace korvan
