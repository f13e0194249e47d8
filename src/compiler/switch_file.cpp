// The switch file's lines in the compiler's order, and their writing through DOS.
#include "compiler/switch_file.h"

#include "config/settings.h"
#include "platform/dos.h"
#include "platform/dos_error.h"
#include "ui/message_box.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Builds the compiler's switch lines from the settings and the pending action, and saves them as
// one text. SwitchFileLines only reads the settings; it walks the two tables below in their order,
// with the single switches between them, so moving a table row moves its line in the file.
// WriteSwitchFile joins the lines, hands them to DOS in one call and reports a failure. The action
// matters beyond its own switch: a production build also drops debug information and forces some
// signed switches off.
constexpr uint8_t kMake = 2, kBuild = 3, kProductionBuild = 4;

struct SignedSwitch {
  char letter;
  int offset;
  bool offInProduction;  // a production build has it off whatever the setting
};

// With range checking on, Make writes "/$R+" but a production build writes "/$R-"; the setting
// itself is not changed.
constexpr SignedSwitch kSignedSwitches[] = {
    {'A', so::kAlignData, false},       {'B', so::kBooleanEvaluation, false},
    {'D', so::kLineNumbers, true},      {'E', so::kEmulation, false},
    {'F', so::kForceFarCalls, false},   {'I', so::kIoChecking, false},
    {'L', so::kLocalSymbols, true},     {'N', so::kNumericProcessing, false},
    {'O', so::kOverlaysAllowed, false}, {'R', so::kRangeChecking, true},
    {'S', so::kStackChecking, true},    {'V', so::kVarStringChecking, false},
};

struct DirectorySwitch {
  const char* prefix;
  int offset;
};

constexpr DirectorySwitch kDirectorySwitches[] = {
    {"/T", so::kTurboDirectory},  {"/E", so::kExeTpuDirectory},   {"/I", so::kIncludeDirectories},
    {"/U", so::kUnitDirectories}, {"/O", so::kObjectDirectories}, {"/D", so::kConditionalDefines},
};

// Whether the file at `path` holds exactly `text`: a compile with unchanged settings then leaves
// it as it is, with no new file and no flush to disk before the compiler starts.
bool Holds(Dos& dos, const std::string& path, const std::string& text) {
  if (text.size() >= 0xFFFF || dos.IsDeviceName(path)) return false;
  uint16_t handle = 0;
  if (dos.Open(path, DosOpenMode::kRead, handle) != kDosOk) return false;
  // One byte more than the text: a longer file is not the same.
  std::string bytes(text.size() + 1, '\0');
  uint16_t done = 0;
  const bool read =
      dos.Read(handle, bytes.data(), static_cast<uint16_t>(bytes.size()), done) == kDosOk;
  dos.Close(handle);
  return read && done == text.size() && bytes.compare(0, done, text) == 0;
}

}  // namespace

std::vector<std::string> SwitchFileLines(const Settings& s, uint8_t pendingAction) {
  const bool production = pendingAction == kProductionBuild;
  std::vector<std::string> lines;
  for (const DirectorySwitch& d : kDirectorySwitches) {
    std::string value = s.Path(d.offset);
    // An empty setting gives no line at all, rather than a bare prefix. C:\TP as the Turbo
    // directory gives "/TC:\TP".
    if (!value.empty()) lines.push_back(d.prefix + value);
  }
  // Make and Build exclude each other; a production build is a Build here, and Compile adds
  // neither line.
  if (pendingAction == kMake) lines.push_back("/M");
  if (pendingAction == kBuild || production) lines.push_back("/B");
  // Map file setting 1 falls to the default and writes no switch.
  switch (s.MapFile()) {
    case 2:
      lines.push_back("/GS");
      break;
    case 3:
      lines.push_back("/GP");
      break;
    case 4:
      lines.push_back("/GD");
      break;
    default:
      break;
  }
  // The sense is reversed here: the line is written when the link buffer flag is off.
  if (!s.Flag(so::kLinkBuffer)) lines.push_back("/L");
  if (!production && s.Flag(so::kDebugInfoInExe)) lines.push_back("/V");
  // Stack, low heap and high heap in that order: 16384, 0 and 655360 give "/$M16384,0,655360".
  lines.push_back("/$M" + std::to_string(s.StackSize()) + "," + std::to_string(s.LowHeapLimit()) +
                  "," + std::to_string(s.HighHeapLimit()));
  if (s.Flag(so::kFindRuntimeError))
    lines.push_back("/F" + s.ErrorSegment() + ":" + s.ErrorOffset());
  for (const SignedSwitch& sw : kSignedSwitches) {
    // Off is written out as '-', so each letter in the table gets a line whatever the setting.
    bool on = s.Flag(sw.offset) && !(production && sw.offInProduction);
    lines.push_back(std::string("/$") + sw.letter + (on ? '+' : '-'));
  }
  return lines;
}

bool WriteSwitchFile(Ui& ui, uint8_t pendingAction) {
  Settings& s = ui.settings;
  if (!s.Flag(so::kAutoConfigFile)) return true;
  const std::string path = s.Path(so::kConfigureFileName);
  StatusLineMessage(ui, "Writing " + path, true);
  std::string text;
  for (const std::string& line : SwitchFileLines(s, pendingAction)) text += line + "\r\n";
  // Written whole beside the old file and then put in its place, so that a full disk leaves the
  // old switch file as it was.
  uint16_t error = 0;
  const bool ok =
      Holds(ui.machine.dos, path, text) ||
      ui.machine.dos.SaveWhole(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                               false, error) == DosSaveStep::kDone;
  if (!ok) {
    ClearMessageText(ui);
    ui.messageText[1] = "Error writing " + path;
    MessageBox(ui, 2);
  }
  StatusLineMessage(ui, "", false);
  return ok;
}

}  // namespace korvan
