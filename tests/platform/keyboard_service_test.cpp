#include "platform/keyboard_service.h"

#include <gtest/gtest.h>

#include "platform/headless_host.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

TEST(KeyboardService, RingHoldsSixteenWordsInOrder) {
  HeadlessHost host;
  VideoMemory video;
  KeyboardService kb(host, video);
  for (KeyStroke k = 1; k <= 16; ++k) EXPECT_TRUE(kb.Push(k));
  EXPECT_FALSE(kb.Push(17));
  EXPECT_EQ(kb.CheckKey(), KeyStroke{1});
  EXPECT_EQ(kb.CheckKey(), KeyStroke{1});  // a check takes nothing
  for (KeyStroke k = 1; k <= 16; ++k) EXPECT_EQ(kb.ReadKey(), k);
  EXPECT_EQ(kb.CheckKey(), std::nullopt);
}

// A filter that turns every 'a' into two 'b's, as the macro filter expands a key.
class Doubler : public KeyboardHook {
 public:
  KeyStroke ReadKey(KeyboardNext next) override {
    // The comma expression counts the pending key down first, then returns the second 'b' without
    // asking the next reader.
    if (pending_) return pending_--, 0x3062;
    KeyStroke k = next.ReadKey();
    if (k == 0x1E61) return pending_ = 1, 0x3062;
    return k;
  }
  // Must announce the word that the next ReadKey will return, without touching pending_. An empty
  // optional equals no key, so "nothing waiting" passes through unchanged.
  std::optional<KeyStroke> CheckKey(KeyboardNext next) override {
    if (pending_) return KeyStroke{0x3062};
    auto k = next.CheckKey();
    if (k == KeyStroke{0x1E61}) return KeyStroke{0x3062};
    return k;
  }

 private:
  int pending_ = 0;
};

TEST(KeyboardService, HooksSeeEveryReadAndCheck) {
  HeadlessHost host;
  VideoMemory video;
  KeyboardService kb(host, video);
  Doubler doubler;
  kb.InstallHook(&doubler);
  host.Type("xa");
  EXPECT_EQ(kb.ReadKey(), 0x2D78);
  EXPECT_EQ(kb.CheckKey(), KeyStroke{0x3062});
  EXPECT_EQ(kb.ReadKey(), 0x3062);
  EXPECT_EQ(kb.ReadKey(), 0x3062);
  kb.RemoveHook(&doubler);
  host.Type("a");
  EXPECT_EQ(kb.ReadKey(), 0x1E61);
}

// A key is answered with one frame, at the next wait, however long the user took to type it;
// work that goes on longer than a check's interval is shown as it goes.
TEST(KeyboardService, AChecksFrameComesOnlyAfterWorkNotAfterTheUsersPause) {
  HeadlessHost host;
  VideoMemory video;
  KeyboardService kb(host, video);
  host.Then([&] {
    host.Delay(500);  // the user thinks
    host.Keys({0x1C0D});
  });
  EXPECT_EQ(kb.ReadKey(), 0x1C0D);
  const int shown = host.PresentCount();
  EXPECT_EQ(kb.CheckKey(), std::nullopt);
  EXPECT_EQ(host.PresentCount(), shown) << "a check right after the key drew a frame";
  host.Delay(25);  // the work for the key goes on
  EXPECT_EQ(kb.CheckKey(), std::nullopt);
  EXPECT_EQ(host.PresentCount(), shown + 1);
}

TEST(HeadlessHost, ThenStepsRunWhenTheProgramWaits) {
  HeadlessHost host;
  VideoMemory video;
  KeyboardService kb(host, video);
  host.Type("q");
  int ran = 0;
  // The step runs inside the second ReadKey, after 'q' is used up, and the Esc it queues is the
  // key that same read returns.
  host.Then([&] {
    ++ran;
    video.WriteString(1, 1, "seen", 7);
    host.Keys({0x011B});
  });
  EXPECT_EQ(kb.CheckKey(), KeyStroke{0x1071});
  EXPECT_EQ(kb.ReadKey(), 0x1071);
  EXPECT_EQ(kb.CheckKey(), std::nullopt);  // the step waits for a blocking read
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(kb.ReadKey(), 0x011B);
  EXPECT_EQ(ran, 1);
  // With no keys or steps left, a blocking read throws, so a test that reads too far fails and
  // does not hang.
  EXPECT_THROW(kb.ReadKey(), HeadlessInputExhausted);
}

TEST(HeadlessHost, KeysForCharacters) {
  struct Case {
    char c;
    KeyStroke key;
  } cases[] = {{'a', 0x1E61},    {'A', 0x1E41}, {'!', 0x0221}, {' ', 0x3920},    {'\r', 0x1C0D},
               {'\x0B', 0x250B}, {'0', 0x0B30}, {'~', 0x297E}, {'\x1B', 0x011B}, {'=', 0x0D3D}};
  for (const auto& tc : cases) EXPECT_EQ(KeyForChar(tc.c), tc.key) << "char " << int(tc.c);
}

}  // namespace
}  // namespace korvan
