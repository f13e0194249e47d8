// korvan-keys: shows each key as the keystroke word Korvan's keyboard gives for it, to check what
// a terminal sends. Alt-X twice ends it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/exit_steps.h"
#include "platform/machine.h"
#include "platform/terminal_host.h"

namespace korvan {
namespace {

// Runs a small key monitor on a terminal. main opens the terminal host; Run builds the emulated
// machine on it, paints a fixed heading and loops until the end key comes twice in a row. Each
// pass checks for a key, repaints the lock row if the flags changed, then either pauses briefly or
// reads the key and adds a described line to a scrolling log. Keys come through the keyboard
// service and its hooks, so the log shows what a program would get, not raw terminal bytes.
constexpr uint8_t kText = 0x07, kHeading = 0x0F, kRule = 0x08;
constexpr int kFirstLogRow = 5, kLastLogRow = 24, kFlagsRow = 25;
constexpr KeyStroke kAltX = 0x2D00;

const char* ModeName(TerminalHost::InputMode mode) {
  switch (mode) {
    case TerminalHost::InputMode::kKitty:
      return "kitty keyboard protocol";
    case TerminalHost::InputMode::kModifyOtherKeys:
      return "xterm modifyOtherKeys";
    case TerminalHost::InputMode::kLegacy:
      break;
  }
  return "legacy sequences";
}

std::string Describe(unsigned count, KeyStroke key) {
  char line[81];
  uint8_t ch = CharCode(key);
  std::snprintf(line, sizeof line, "%6u  word %04X  scan %02X  char %02X", count, key,
                ScanCode(key), ch);
  std::string text = line;
  // Ctrl-K (250Bh) falls to the second branch: 0Bh + 40h is 4Bh, so it shows as ^K. A character
  // byte of 0, as in F1 (3B00h), or E0h adds nothing.
  if (ch >= 0x20 && ch != 0xE0) {
    text += "  '";
    text += static_cast<char>(ch);
    text += '\'';
  } else if (ch > 0 && ch < 0x20) {
    text += "  ^";
    text += static_cast<char>(ch + 0x40);
  }
  return text;
}

void ShowFlags(VideoMemory& video, uint8_t flags) {
  char line[81];
  std::snprintf(line, sizeof line, " Scroll Lock %-3s  Num Lock %-3s  Caps Lock %-3s",
                (flags & kScrollLockFlag) ? "on" : "off", (flags & kNumLockFlag) ? "on" : "off",
                (flags & kCapsLockFlag) ? "on" : "off");
  video.Fill(kFlagsRow, 1, kFlagsRow, VideoMemory::kColumns, ' ', kText);
  video.WriteString(kFlagsRow, 1, line, kText);
}

int Run(TerminalHost& host) {
  Machine machine(host, MachineConfig{});
  VideoMemory& video = machine.video;
  video.Clear(kText);
  video.WriteString(1, 2, "korvan-keys: each key as the keystroke word Korvan's keyboard gives",
                    kHeading);
  std::string mode = std::string("Input: ") + ModeName(host.Mode()) + ".  Colour: " +
                     (host.Colors() == ColorMode::kTrueColor ? "24-bit." : "16 colours.");
  video.WriteString(2, 2, mode, kText);
  video.WriteString(3, 2, "Scroll Lock: Ctrl-Shift-F12 or the Scroll Lock key.  Alt-X twice ends.",
                    kText);
  video.Fill(4, 1, 4, VideoMemory::kColumns, 0xC4, kRule);  // a single line
  video.SetCursorShape(kHiddenCursor);
  ShowFlags(video, machine.keyboard.Flags());

  unsigned count = 0;
  KeyStroke previous = 0;
  uint8_t shownFlags = machine.keyboard.Flags();
  try {
    for (;;) {
      // The check comes before the flags are compared because it polls the host when no key waits,
      // and a lock key may change the flags without giving a keystroke.
      auto waiting = machine.keyboard.CheckKey();
      if (machine.keyboard.Flags() != shownFlags) {
        shownFlags = machine.keyboard.Flags();
        ShowFlags(video, shownFlags);
      }
      if (!waiting) {
        // The check returns at once when nothing waits, so this pause keeps the loop from
        // spinning.
        machine.Delay(10);
        continue;
      }
      KeyStroke key = machine.keyboard.ReadKey();
      video.ScrollUp(kFirstLogRow, 1, kLastLogRow, VideoMemory::kColumns, 1, kText);
      video.WriteString(kLastLogRow, 1, Describe(++count, key), kText);
      // Any other key in between overwrites previous, so only two in succession end the loop.
      if (key == kAltX && previous == kAltX) break;
      previous = key;
    }
  } catch (const ProgramEnd& end) {
    // Code below the loop can end the program by throwing; its exit code becomes the result of
    // this tool.
    return end.exitCode;
  }
  return 0;
}

}  // namespace
}  // namespace korvan

int main() {
  std::string error;
  auto host = korvan::TerminalHost::Open(STDIN_FILENO, STDOUT_FILENO,
                                         korvan::TerminalSettingsFromEnvironment(), error);
  if (!host) {
    std::fprintf(stderr, "korvan-keys: %s\n", error.c_str());
    return 2;
  }
  return korvan::Run(*host);
}
