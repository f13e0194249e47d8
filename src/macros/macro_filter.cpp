// Playback and recording inside the program's keyboard calls. Keystrokes that come out of a
// macro are never looked up in the table, so macros do not nest.
#include "macros/macro_filter.h"

#include "platform/machine.h"

namespace korvan {

bool MacroFilter::InstallMacroFilter() {
  if (installed_) return true;
  enabled_ = recording_ = false;
  playback_.reset();
  table_.Clear();
  recordBuffer_.Clear();
  machine_.keyboard.InstallHook(this);
  installed_ = true;
  return true;
}

void MacroFilter::RemoveMacroFilter() {
  playback_.reset();
  enabled_ = recording_ = false;
  if (installed_) machine_.keyboard.RemoveHook(this);
  installed_ = false;
}

std::optional<KeyStroke> MacroFilter::NextPlayed() const {
  if (!playback_) return std::nullopt;
  int slot = table_.FindMacro(playback_->key);
  if (slot == 0 || playback_->next >= table_.KeyCount(slot)) return std::nullopt;
  return table_.KeyAt(slot, playback_->next);
}

std::optional<KeyStroke> MacroFilter::PlayingKey() {
  std::optional<KeyStroke> key = NextPlayed();
  if (!key) playback_.reset();
  return key;
}

bool MacroFilter::StartsMacro(KeyStroke key) const {
  return enabled_ && !machine_.keyboard.NextIsPasted() && table_.FindMacro(key) != 0;
}

void MacroFilter::Record(KeyStroke key) {
  lastReadRecorded_ = recording_ && recordBuffer_.Append(key);
}

KeyStroke MacroFilter::ReadKey(KeyboardNext next) {
  for (;;) {
    if (std::optional<KeyStroke> played = PlayingKey()) {
      // A playing macro never waits for the keyboard, so a stop from outside is acted on here.
      machine_.host.ActOnStop();
      ++playback_->next;
      if (delayMs_ != 0) machine_.Delay(delayMs_);
      Record(*played);
      return *played;
    }
    // Waits when nothing is waiting; a macro key is taken from the keyboard all the same.
    KeyStroke key = next.ReadKey();
    bool pasted = machine_.keyboard.LastReadPasted();
    if (enabled_ && !pasted && table_.FindMacro(key) != 0) {
      playback_ = PlaybackPosition{key, 0};
      continue;
    }
    if (pasted) {
      lastReadRecorded_ = false;
    } else {
      Record(key);
    }
    return key;
  }
}

std::optional<KeyStroke> MacroFilter::CheckKey(KeyboardNext next) {
  for (;;) {
    if (std::optional<KeyStroke> played = PlayingKey()) return played;
    std::optional<KeyStroke> waiting = next.CheckKey();
    if (!waiting || !StartsMacro(*waiting)) return waiting;
    next.ReadKey();
    playback_ = PlaybackPosition{*waiting, 0};
  }
}

}  // namespace korvan
