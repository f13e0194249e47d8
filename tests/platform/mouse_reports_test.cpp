// SGR mouse reports through the key decoder, the events the program gets from them, and the
// keyboard service turning them into the keys of the reader that answers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/key_decoder.h"
#include "platform/pointer_event.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

// The events the program gets: "C" click, "U"/"D" wheel, with row,col; "-" for none.
std::string Events(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<KeyEvent> events;
  decoder.Feed(bytes, events);
  std::string text;
  for (const KeyEvent& e : events) {
    auto p = PointerEventOf(e);
    if (!text.empty()) text += ' ';
    if (!p) {
      text += e.kind == KeyEvent::Kind::kKey ? "key" : "-";
      continue;
    }
    text += p->kind == PointerEvent::Kind::kClick     ? "C"
            : p->kind == PointerEvent::Kind::kWheelUp ? "U"
                                                      : "D";
    text += std::to_string(p->row) + "," + std::to_string(p->col);
  }
  return text;
}

TEST(MouseReports, OnlyTheLeftPressAndTheWheelReachTheProgram) {
  struct Case {
    const char* bytes;
    const char* events;
  };
  const Case cases[] = {
      {"\x1b[<0;10;3M", "C3,10"},
      {"\x1b[<0;10;3m", "-"},               // the release
      {"\x1b[<16;1;1M", "C1,1"},            // Ctrl-click is a click
      {"\x1b[<4;5;5M", "-"},                // Shift-click: the terminal's selection
      {"\x1b[<1;5;5M\x1b[<2;5;5M", "- -"},  // middle and right buttons
      {"\x1b[<32;5;5M", "-"},               // motion with the button held
      {"\x1b[<64;80;25M\x1b[<65;1;2M", "U25,80 D2,1"},
      {"\x1b[<0;5M", ""},                   // too few numbers: nothing
      {"\x1b[<0;200;60Ma", "C60,200 key"},  // beyond the screen: the reader decides
  };
  for (const Case& c : cases) EXPECT_EQ(Events(c.bytes), c.events) << c.bytes;
}

TEST(MouseReports, TheInnermostReaderAnswersAndAnEventMayComeBack) {
  HeadlessHost host;
  VideoMemory video;
  KeyboardService keyboard(host, video);
  // Without a reader that answers, a click is nothing at all.
  host.Input("\x1b[<0;3;4Ma");
  EXPECT_EQ(keyboard.ReadKey(), 0x1E61);
  EXPECT_FALSE(keyboard.LastReadFromPointer());

  int answered = 0;
  KeyboardService::PointerScope outer(keyboard, [&](const PointerEvent&) {
    ++answered;
    return PointerAnswer{{0x011B}, false, {}};
  });
  std::vector<PointerEvent> seen;
  {
    KeyboardService::PointerScope inner(keyboard, [&](const PointerEvent& e) {
      seen.push_back(e);
      PointerAnswer answer{{static_cast<KeyStroke>('0' + e.repeats)}, e.repeats < 2, e};
      return answer;
    });
    host.Input("\x1b[<0;3;4M");
    std::string keys;
    bool marked = true;
    for (int k = 0; k < 3; ++k) {
      keys += static_cast<char>(CharCode(keyboard.ReadKey()));
      marked = marked && keyboard.LastReadFromPointer();
    }
    EXPECT_EQ(keys, "012") << "the event came back after each answer's keys";
    EXPECT_TRUE(marked);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].row, 4);
    EXPECT_EQ(seen[2].col, 3);
  }
  host.Input("\x1b[<0;3;4M");
  EXPECT_EQ(keyboard.CheckKey(), 0x011B);
  EXPECT_EQ(keyboard.ReadKey(), 0x011B);
  EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace korvan
