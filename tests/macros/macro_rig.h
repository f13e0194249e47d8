// The macro engine on a headless machine with drive C: in a temporary directory, the
// user-interface services and the settings at their defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "macros/macro_state.h"
#include "platform/dos_test_fixture.h"
#include "platform/headless_host.h"
#include "ui/ui.h"

namespace korvan::testing {

// Slot by slot: the key in hex, its keystrokes' characters and its name ("3B00:ab(first) ").
inline std::string TableText(const MacroTable& t) {
  std::string out;
  for (int slot = 1; slot <= kMacroSlots; ++slot) {
    if (t.Key(slot) == kNoKey) continue;
    char key[8];
    std::snprintf(key, sizeof key, "%04X", t.Key(slot));
    KeystrokeList keys = t.Keys(slot);
    out += std::string(key) + ":";
    for (KeyStroke k : keys.Keys()) out += static_cast<char>(CharCode(k));
    out += "(" + t.Name(slot) + ") ";
  }
  return out;
}

struct MacroRig {
  MacroRig() {
    settings.LoadDefaults(true, false);
    UiInit(ui);
    EXPECT_TRUE(InitMacros(macros, machine));
    macros.filter.SetMacrosEnabled(true);
  }
  // Binds `key` to the characters of `text`.
  void Bind(KeyStroke key, const std::string& text, const std::string& name = {}) {
    KeystrokeList list;
    for (char c : text) list.Append(KeyForChar(c));
    ASSERT_EQ(macros.table.AddMacro(key, list, name), AddMacroResult::kStored);
  }
  // What `count` reads of the program give, as characters.
  std::string Read(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(CharCode(machine.keyboard.ReadKey()));
    return out;
  }
  // At each of the next waits for a key: checks that the screen shows the step's text, then
  // types its answer.
  struct Answer {
    std::string shown;
    std::string typed;
  };
  void Answers(std::vector<Answer> answers) {
    answers_ = std::move(answers);
    next_ = 0;
    if (!answers_.empty()) host.Then([this] { NextAnswer(); });
  }
  bool AllAnswered() const { return next_ == answers_.size() && host.ScriptDone(); }

  std::string Chars(int row, int col, int count) const {
    return machine.video.ReadChars(row, col, count);
  }
  std::string Recorded() {
    std::string out;
    for (KeyStroke k : macros.filter.RecordBuffer().Keys()) out += static_cast<char>(CharCode(k));
    return out;
  }

  void NextAnswer() {
    const Answer& a = answers_[next_++];
    EXPECT_NE(machine.video.ScreenText().find(a.shown), std::string::npos)
        << a.shown << "\n"
        << machine.video.ScreenText();
    host.Type(a.typed);
    if (next_ < answers_.size()) host.Then([this] { NextAnswer(); });
  }

  TempDrive drive;
  HeadlessHost host;
  Machine machine{host, TestConfig(drive)};
  Settings settings;
  Ui ui{machine, settings};
  MacroState macros{machine};

 private:
  std::vector<Answer> answers_;
  size_t next_ = 0;
};

}  // namespace korvan::testing
