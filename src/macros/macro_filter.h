// The MacroFilter: the hook in front of the keyboard service that plays a macro when its key
// arrives and records what the program reads while a recording runs.
#pragma once

#include <cstdint>
#include <optional>

#include "macros/keystroke_list.h"
#include "macros/macro_table.h"
#include "platform/keyboard_service.h"

namespace korvan {

class Machine;

// A playback under way, by position: the key of the macro and the keystroke to give next
// (from 0). It survives the table being reloaded, and ends when the key no longer has a
// macro that long.
struct PlaybackPosition {
  KeyStroke key = kNoKey;
  int next = 0;
};

class MacroFilter : public KeyboardHook {
 public:
  MacroFilter(Machine& machine, MacroTable& table) : machine_(machine), table_(table) {}
  ~MacroFilter() override { RemoveMacroFilter(); }
  MacroFilter(const MacroFilter&) = delete;
  MacroFilter& operator=(const MacroFilter&) = delete;

  // Puts the filter into the keyboard path with its flags clear, the table and the recording
  // empty; when it is already there nothing changes. True when it is in the path.
  bool InstallMacroFilter();
  // Takes the filter out of the keyboard path with playback, macro keys and recording off.
  void RemoveMacroFilter();
  bool Installed() const { return installed_; }

  void SetMacrosEnabled(bool on) { enabled_ = on; }
  bool MacrosEnabled() const { return enabled_; }

  void StartRecording() {
    recordBuffer_.Clear();
    recording_ = true;
  }
  void StopRecording() { recording_ = false; }
  bool Recording() const { return recording_; }
  KeystrokeList& RecordBuffer() { return recordBuffer_; }
  // Whether the keystroke the program read last went into the recording (a full recording
  // takes no more).
  bool LastReadRecorded() const { return lastReadRecorded_; }

  void SetDelay(uint8_t ms) { delayMs_ = ms; }

  const std::optional<PlaybackPosition>& Playback() const { return playback_; }
  // The keystroke the playing macro gives next, if it has one left.
  std::optional<KeyStroke> NextPlayed() const;
  void SetPlayback(std::optional<PlaybackPosition> p) { playback_ = p; }

  KeyStroke ReadKey(KeyboardNext next) override;
  std::optional<KeyStroke> CheckKey(KeyboardNext next) override;

 private:
  // The playing macro's next keystroke; ends the playback when the macro has none left.
  std::optional<KeyStroke> PlayingKey();
  // A keystroke the keyboard gave that plays a macro (not one that came from a paste).
  bool StartsMacro(KeyStroke key) const;
  void Record(KeyStroke key);

  Machine& machine_;
  MacroTable& table_;
  bool installed_ = false;
  bool enabled_ = false;
  bool recording_ = false;
  bool lastReadRecorded_ = false;
  std::optional<PlaybackPosition> playback_;
  uint8_t delayMs_ = 0;
  KeystrokeList recordBuffer_;
};

}  // namespace korvan
