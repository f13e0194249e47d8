// The run-time error's line read, its meaning looked up, and the search at its address.
#include "compiler/runtime_error.h"

#include <cstdio>
#include <utility>

#include "compiler/tool_names.h"
#include "frame/program_state.h"
#include "platform/key_codes.h"
#include "platform/string_helpers.h"
#include "platform/video_memory.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// RuntimeErrorMeaning compares the numbers one by one, so the order here is only for the reader. A
// number in a gap, such as 153, has no meaning and is shown alone.
constexpr std::pair<int, std::string_view> kMeanings[] = {
    {1, "Invalid function number"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {107, "Invalid enumeration"},
    {150, "Disk is write-protected"},
    {151, "Bad drive request struct length"},
    {152, "Drive not ready"},
    {154, "CRC error in data"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {210, "Object not initialized"},
    {211, "Call to abstract method"},
    {212, "Stream registration error"},
    {213, "Collection index out of range"},
    {214, "Collection overflow error"},
    {215, "Arithmetic overflow error"},
    {216, "General protection fault"},
    {217, "Unhandled exception occurred"},
    {218, "Invalid value specified"},
    {219, "Invalid typecast"},
    {222, "Variant dispatch error"},
    {223, "Variant array create"},
    {224, "Variant is not an array"},
    {225, "Variant array bounds check error"},
    {227, "Assertion failed error"},
    {229, "Safecall error check"},
    {231, "Exception stack corrupted"},
    {232, "Threads not supported"},
};

// The closing space belongs to the mark, so the number must start right after it.
constexpr std::string_view kMark = "Runtime error ";

// Takes both cases of letter. The -1 for any other character is what ends the address in
// ReadRuntimeError.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Find error takes the address as two groups of four hexadecimal digits.
bool FitsFindError(uint64_t address) {
  // Zero is refused, and anything above FFFFFFFF would need a ninth digit.
  return address > 0 && address <= 0xFFFFFFFFu;
}

}  // namespace

// Text before the mark and after the address is ignored. "Runtime error 200 at $0000000000401A2B"
// gives number 200 and address 401A2B in hexadecimal.
std::optional<RuntimeError> ReadRuntimeError(std::string_view row) {
  size_t at = row.find(kMark);
  if (at == std::string_view::npos) return std::nullopt;
  row.remove_prefix(at + kMark.size());
  RuntimeError e;
  size_t n = 0;
  // Stops after four digits, which keeps the number at 9999 or less; a fifth digit then fails the
  // " at $" test below.
  while (n < row.size() && n < 4 && row[n] >= '0' && row[n] <= '9') {
    e.number = e.number * 10 + (row[n] - '0');
    ++n;
  }
  // n never exceeds the row's length, so substr cannot throw; a row cut short here just compares
  // unequal.
  if (n == 0 || row.substr(n, 5) != " at $") return std::nullopt;
  row.remove_prefix(n + 5);
  size_t digits = 0;
  while (digits < row.size() && HexDigit(row[digits]) >= 0) {
    // Sixteen digits fill the 64 bits. A seventeenth would push the leading digit out, so the row
    // is refused instead of giving a wrong address.
    if (digits == 16) return std::nullopt;
    e.address = e.address * 16 + static_cast<uint64_t>(HexDigit(row[digits]));
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return e;
}

// Rows count from 1 at the top. Going upwards from the bottom finds the latest error when an
// earlier one is still on the screen.
std::optional<RuntimeError> FindRuntimeError(const VideoMemory& video) {
  for (int row = video.Rows(); row >= 1; --row) {
    if (auto e = ReadRuntimeError(video.RowText(row))) return e;
  }
  return std::nullopt;
}

// The view points into the constant table, so it stays valid; callers test it for empty.
std::string_view RuntimeErrorMeaning(int number) {
  for (const auto& [n, meaning] : kMeanings) {
    if (n == number) return meaning;
  }
  return {};
}

// Only records the request in program.runtimeSearch; StartRuntimeErrorSearch acts on it later.
void OfferRuntimeErrorSearch(ProgramState& program, const RuntimeError& error) {
  Ui& ui = program.ui;
  const std::string upper = UpperCase(program.settings.Path(so::kCompilerFileName));
  // The length test comes first because size() - 7 would wrap round for a shorter name.
  const bool searchable = FitsFindError(error.address) && upper.size() >= 7 &&
                          upper.compare(upper.size() - 7, 7, "TPC.EXE") == 0;
  std::string_view meaning = RuntimeErrorMeaning(error.number);
  char address[24];
  // The high and low 16 bits, each as four digits: 401A2B becomes "0040:1A2B". A larger address
  // loses its upper half here, but then it is not searchable and this text is not used.
  std::snprintf(address, sizeof address, "%04X:%04X",
                static_cast<unsigned>((error.address >> 16) & 0xFFFF),
                static_cast<unsigned>(error.address & 0xFFFF));
  ClearMessageText(ui);
  ui.messageText[1] = "Runtime error " + std::to_string(error.number) +
                      (meaning.empty() ? "" : ": " + std::string(meaning));
  ui.messageText[2] = searchable ? "at " + std::string(address) : "at an address out of reach";
  ui.messageText[3] = Repeat('\xC4', 28);
  ui.messageText[4] =
      searchable ? "Press <Enter> to find it, <Esc> to continue..." : "Press <Esc> to continue...";
  PushScreen(ui);
  HideCursor(ui);
  SetDoubleFrame(ui);
  MessageBox(ui, 0);
  bool find = false;
  // Other keys are ignored, and so is Enter when the box does not offer the search. Both ways out
  // pass through PopScreen, which pairs with the PushScreen above.
  for (;;) {
    uint8_t ch = CharCode(ui.machine.keyboard.ReadKey());
    if (ch == 27) break;
    if (ch == 13 && searchable) {
      find = true;
      break;
    }
  }
  PopScreen(ui);
  SetSingleFrame(ui);
  if (!find) return;
  RuntimeSearch& search = program.runtimeSearch;
  search.asked = true;
  // Taken now because StartRuntimeErrorSearch puts the compiler's name in execProgram. A run of
  // "C:\PROG.EXE" gives "C:\PROG.PAS".
  search.source = ForceExtension(StripExtension(program.commands.execProgram), ".PAS");
  // The text is always four digits, a colon and four digits here, so the halves start at 0 and 5.
  search.segment = std::string(address, 4);
  search.offset = std::string(address + 5, 4);
}

bool StartRuntimeErrorSearch(ProgramState& program) {
  RuntimeSearch& search = program.runtimeSearch;
  if (!search.asked) return false;
  // Cleared at once, so one Enter in the box starts one compile.
  search.asked = false;
  Settings& s = program.settings;
  search.saved = true;
  // The user's own flag and address must be read before the two setters below overwrite them.
  search.wasOn = s.Flag(so::kFindRuntimeError);
  search.oldSegment = s.ErrorSegment();
  search.oldOffset = s.ErrorOffset();
  // With this flag on, SwitchFileLines adds the /F line with the address, "/F0040:1A2B" for the
  // example above.
  s.SetFlag(so::kFindRuntimeError, true);
  s.SetErrorAddress(search.segment, search.offset);
  program.compilerIsTpc = true;
  program.commands.execProgram = s.Path(so::kCompilerFileName);
  program.commands.execTail = search.source;
  // Action 2 is Make, which SwitchFileLines turns into /M.
  s.SetPendingAction(2);
  return true;
}

// Does nothing unless a search has borrowed the setting, and a second call changes nothing.
// ShowCompilerError reads the same flag and address for its box, so the old values go back only
// after it.
void EndRuntimeErrorSearch(ProgramState& program) {
  RuntimeSearch& search = program.runtimeSearch;
  if (!search.saved) return;
  search.saved = false;
  program.settings.SetFlag(so::kFindRuntimeError, search.wasOn);
  program.settings.SetErrorAddress(search.oldSegment, search.oldOffset);
}

}  // namespace korvan
