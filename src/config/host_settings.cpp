// KORVAN.INI read, kept and written back with every line the program did not change as it was.
#include "config/host_settings.h"

#include <cctype>
#include <vector>

#include "config/config_file.h"
#include "config/program_name.h"
#include "platform/string_helpers.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace korvan {
namespace {

// More than any real settings file; a larger file is not ours and is read no further.
constexpr uint16_t kMaxFileBytes = 16384;

// Folds a name into the form used for comparing. A blank or tab adds one space only when the key
// already has text not ending in a space, so leading blanks vanish and runs shrink: "  Syntax \t
// Colours " becomes "syntax colours".
std::string KeyOf(std::string_view name) {
  std::string key;
  for (char ch : name) {
    if (ch == ' ' || ch == '\t') {
      if (!key.empty() && key.back() != ' ') key += ' ';
    } else {
      // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

}  // namespace

std::string HostSettingsFileName() {
  return std::string(kProgramName) + ".INI";
}

// Replaces the lines and clears the changed mark; overrides and the keep-file mark stay as they
// were.
void HostSettings::Parse(std::string_view text) {
  lines_.clear();
  changed_ = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    // A final LF leaves nothing to loop on, so "a\nb" and "a\nb\n" both give two lines.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    Line line{std::string(raw), {}, {}};
    const std::string trimmed = Trim(raw);
    const size_t equals = trimmed.find('=');
    const bool comment = !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#');
    // The first '=' splits the line, so "a = b=c" has the value "b=c". Comments and lines without
    // '=' keep an empty key.
    if (!comment && equals != std::string_view::npos) {
      line.key = KeyOf(std::string_view(trimmed).substr(0, equals));
      line.value = Trim(std::string_view(trimmed).substr(equals + 1));
    }
    lines_.push_back(std::move(line));
  }
}

std::string HostSettings::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + '\n';
  return text;
}

const HostSettings::Line* HostSettings::Find(std::string_view key) const {
  // The last line of a name wins, as a later line in a hand-edited file is meant to.
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    // Without the empty-key test, looking up a blank name would match a comment line.
    if (!it->key.empty() && it->key == key) return &*it;
  }
  return nullptr;
}

std::string HostSettings::Value(std::string_view name) const {
  std::string key = KeyOf(name);
  for (const auto& [overridden, value] : overrides_) {
    if (overridden == key) return value;
  }
  const Line* line = Find(key);
  return line ? line->value : std::string();
}

bool HostSettings::Flag(std::string_view name, bool fallback) const {
  // KeyOf also folds the value, so "ON" and "Yes" match.
  std::string value = KeyOf(Value(name));
  if (value == "on" || value == "yes" || value == "true" || value == "1") return true;
  if (value == "off" || value == "no" || value == "false" || value == "0") return false;
  return fallback;
}

// Compares with the file's value, not an override; while an override exists, Value still returns
// that.
void HostSettings::Set(std::string_view name, std::string_view value) {
  const std::string key = KeyOf(name);
  const std::string kept = Trim(value);
  auto* line = const_cast<Line*>(Find(key));
  // An equal value leaves the line's own spelling and spacing alone and causes no write.
  if (line && line->value == kept) return;
  // A changed line is rebuilt from the folded key: "Syntax Colours=on" set to off becomes "syntax
  // colours = off".
  std::string text = key + " = " + kept;
  if (line) {
    *line = {std::move(text), key, kept};
  } else {
    lines_.push_back({std::move(text), key, kept});
  }
  changed_ = true;
}

// Leaves the changed mark alone, so an override by itself never makes SaveHostSettings write.
void HostSettings::Override(std::string_view name, std::string_view value) {
  std::string key = KeyOf(name);
  for (auto& [overridden, kept] : overrides_) {
    if (overridden == key) {
      kept = value;
      return;
    }
  }
  overrides_.emplace_back(key, std::string(value));
}

bool ReadHostSettings(Ui& ui) {
  Dos& dos = ui.machine.dos;
  uint16_t handle = 0;
  uint16_t error = dos.Open(HostSettingsFileName(), DosOpenMode::kRead, handle);
  if (error == kDosFileNotFound || error == kDosPathNotFound) return true;
  if (error != 0) return false;
  // The extra byte tells a full file from one too large: 16384 bytes read is accepted, 16385 is
  // not.
  std::vector<uint8_t> bytes(kMaxFileBytes + 1);
  uint16_t done = 0;
  error = dos.Read(handle, bytes.data(), kMaxFileBytes + 1, done);
  dos.Close(handle);
  if (error != 0) return false;
  // Read in part, the file would lose the rest at the next write: it is left as it is.
  if (done > kMaxFileBytes) {
    ui.hostSettings.KeepFile();
    return false;
  }
  ui.hostSettings.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), done));
  return true;
}

bool SaveHostSettings(Ui& ui) {
  HostSettings& settings = ui.hostSettings;
  if (!settings.Changed()) return true;
  std::string reason;
  if (settings.FileKept()) {
    reason = "the file is larger than a settings file can be.";
  } else {
    // Must outlive the SaveWhole call, whose span points into this string.
    std::string text = settings.Text();
    uint16_t error = 0;
    DosSaveStep step = ui.machine.dos.SaveWhole(
        HostSettingsFileName(),
        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), false, error);
    if (step == DosSaveStep::kDone) {
      // Reached only on success; after a failure the settings still count as changed, so the next
      // call tries again.
      settings.MarkWritten();
      return true;
    }
    reason = SaveFailureReason(step, error);
  }
  ClearMessageText(ui);
  ui.messageText[1] = "The settings file " + HostSettingsFileName() + " could not be written:";
  ui.messageText[2] = "The write stopped because " + reason;
  ui.messageText[3] = "The settings were not saved.";
  MessageBox(ui, 2);
  return false;
}

}  // namespace korvan
