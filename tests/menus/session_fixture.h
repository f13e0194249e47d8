// The whole program on the headless host in a temporary directory as drive C:, driven by a
// script of steps: each step runs when the program next waits for a key, looks at the screen
// and gives the keys that the program reads before the following step runs.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/dos_test_fixture.h"
#include "platform/headless_host.h"
#include "platform/key_codes.h"

namespace korvan::testing {

inline constexpr KeyStroke kF2 = 0x3C00, kF4 = 0x3E00, kF5 = 0x3F00, kF6 = 0x4000, kAltX = 0x2D00,
                           kAltW = 0x1100, kAltO = 0x1800, kAltS = 0x1F00, kCtrlK = 0x250B,
                           kCtrlQ = 0x1011, kCtrlA = 0x1E01, kCtrlF = 0x2106, kCtrlY = 0x1519;

class Session {
 public:
  explicit Session(const TempDrive& drive, uint32_t heapBytes = kDefaultHeapBytes,
                   uint32_t emsKb = 1024)
      : Session(WithHeap(TestConfig(drive, emsKb), heapBytes)) {}
  // `config` as the machine's settings (files named on the command line, a small memory).
  explicit Session(const MachineConfig& config) : machine_(host_, config) { host_.SetHostRows(25); }

  // A step of the script; they run in order, one at each wait for a key.
  Session& Step(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // A step that only gives keys or types text.
  Session& Keys(std::initializer_list<KeyStroke> keys) {
    std::vector<KeyStroke> copy(keys);
    return Step([this, copy] {
      for (KeyStroke k : copy) host_.Keys({k});
    });
  }
  Session& Type(std::string text) {
    return Step([this, text] { host_.Type(text); });
  }
  // A step that checks that row `row` shows `text` from column `col`, then gives `keys`.
  Session& Expect(int row, int col, std::string text, std::initializer_list<KeyStroke> keys = {}) {
    std::vector<KeyStroke> copy(keys);
    return Step([this, row, col, text, copy] {
      EXPECT_EQ(Chars(row, col, static_cast<int>(text.size())), text) << Screen();
      for (KeyStroke k : copy) host_.Keys({k});
    });
  }

  // A step that checks that the screen shows `text` somewhere, then gives `keys`.
  Session& Shows(std::string text, std::initializer_list<KeyStroke> keys = {}) {
    std::vector<KeyStroke> copy(keys);
    return Step([this, text, copy] {
      EXPECT_NE(Screen().find(text), std::string::npos) << text << "\n" << Screen();
      for (KeyStroke k : copy) host_.Keys({k});
    });
  }

  // The first start in a directory without a configuration file: the not-found notice and the
  // about box closed, no to loading the missing macro file again, and `fileToEdit` typed as the
  // answer to "File to edit: " (Esc when empty).
  Session& FirstStart(const std::string& fileToEdit) {
    Keys({kKeyEsc}).Keys({kKeyEnter}).NoMacroFile();
    if (fileToEdit.empty()) return Keys({kKeyEsc});
    return Step([this, fileToEdit] {
      host_.Keys({kCtrlY});
      host_.Type(fileToEdit + "\r");
    });
  }
  // No to "Error loading macro file.  Try again?", asked when there is no macro file.
  Session& NoMacroFile() {
    return Shows("Error loading macro file.  Try again?", {KeyForChar('n')});
  }
  // Alt-X and Y to "Verify exit".
  Session& Quit() { return Keys({kAltX}).Type("y"); }

  int Run() {
    Next();
    int exitCode = RunProgram(machine_, &endNotices);
    EXPECT_TRUE(host_.ScriptDone() && steps_.empty()) << "steps left over";
    return exitCode;
  }

  std::string Chars(int row, int col, int count) const {
    return machine_.video.ReadChars(row, col, count);
  }
  std::string Screen() const { return machine_.video.ScreenText(); }
  HeadlessHost& host() { return host_; }
  Machine& machine() { return machine_; }

  std::vector<std::string> endNotices;

 private:
  void Next() {
    if (steps_.empty()) return;
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    host_.Then([this, step] {
      step();
      Next();
    });
  }

  static MachineConfig WithHeap(MachineConfig config, uint32_t heapBytes) {
    config.heapBytes = heapBytes;
    return config;
  }

  HeadlessHost host_;
  Machine machine_;
  std::deque<std::function<void()>> steps_;
};

}  // namespace korvan::testing
