// KORVAN.INI: the settings of the features the configuration image has no room for (the main
// program, syntax colours, how new files are written), as `name = value` lines beside
// KORVAN.CFG. Lines the program does not know are kept as they stand.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvan {

struct Ui;

std::string HostSettingsFileName();

// on: Pascal files are shown in syntax colours.
inline constexpr std::string_view kSyntaxColoursSetting = "syntax colours";

class HostSettings {
 public:
  // Takes the file's text; lines without a name are kept for the next write.
  void Parse(std::string_view text);
  // The file as it would be written now.
  std::string Text() const;

  // The value of `name`, or "" when it has none. Names are compared without case, with the
  // blanks around and between words counted as one.
  std::string Value(std::string_view name) const;
  // on/off, yes/no, true/false, 1/0; `fallback` for anything else or no value.
  bool Flag(std::string_view name, bool fallback) const;

  // Sets a value kept in the file: its line in place, or a new line at the end.
  void Set(std::string_view name, std::string_view value);
  void SetFlag(std::string_view name, bool on) { Set(name, on ? "on" : "off"); }
  // A value for this run only (a command-line option): read back by Value, never written.
  void Override(std::string_view name, std::string_view value);

  // A kept value differs from the file as it was read or last written.
  bool Changed() const noexcept { return changed_; }
  void MarkWritten() noexcept { changed_ = false; }
  // The file was too large to be read whole: it is never written over.
  void KeepFile() noexcept { keepFile_ = true; }
  bool FileKept() const noexcept { return keepFile_; }

 private:
  struct Line {
    std::string text;  // as read, for a line without a name or one not changed
    std::string key;   // the name's compared form; empty for comments, blanks, bad lines
    std::string value;
  };
  const Line* Find(std::string_view key) const;

  std::vector<Line> lines_;
  std::vector<std::pair<std::string, std::string>> overrides_;
  bool changed_ = false;
  bool keepFile_ = false;
};

// Reads the file from the current directory into ui.hostSettings; none is the same as an empty
// one. False when a file is there but cannot be read.
bool ReadHostSettings(Ui& ui);
// Writes the file through the safe save when a kept value changed; a failure is reported in a
// notice and the old file kept. True when nothing had to be written or the write succeeded.
bool SaveHostSettings(Ui& ui);

}  // namespace korvan
