// Label texts of the live menu items.
#include "menus/menu_labels.h"

#include <array>

#include "compiler/main_program.h"
#include "platform/string_helpers.h"

namespace korvan {
namespace {

namespace so = settings_offset;

// Composes the text of a live menu item from its id, the settings and the figures. ItemLabel picks
// the case, and the small helpers join a caption, a run of blanks and a value. The alternative
// texts of an on/off or multiple-choice item are padded to equal length, so the label keeps its
// width when the value changes. Paths are not padded here: BuildMenuTree pads the settings before
// it asks for the first labels.
std::string Blanks(int n) {
  return Repeat(' ', n);
}

// A number left-aligned or right-aligned in at least `width` characters.
std::string Left(int64_t value, int width) {
  return PadRight(std::to_string(value), width);
}

std::string Right(int64_t value, int width) {
  return PadLeft(std::to_string(value), width);
}

// Label, blanks and the On/Off of a flag setting.
std::string Toggle(const char* label, int blanks, const Settings& s, int offset) {
  // The blank count is chosen per caption so that the values of one menu line up: "Force far
  // calls" is 15 + 6 and "I/O checking" 12 + 9, so both values start after 21 characters.
  return label + Blanks(blanks) + OnOff(s.Flag(offset));
}

// Indexed by the save option, 0 to 2, in the same order as items 981 to 983; the trailing blanks
// make each text six characters long.
constexpr std::array<const char*, 3> kSaveOptionTexts{"Auto  ", "Prompt", "Off   "};

}  // namespace

std::string OnOff(bool on) {
  return on ? "On " : "Off";
}

std::optional<std::string> ItemLabel(MenuItemId id, const Settings& s, const MenuFigures& figures) {
  // A current window number outside 1 to kWindowCount is replaced by 1, so that the lookup gets a
  // number in range. This runs for every id, though only 902 and 903 use the result.
  const ConstEditWindow window =
      s.Window(s.CurrentWindow() >= 1 && s.CurrentWindow() <= kWindowCount ? s.CurrentWindow() : 1);
  switch (id) {
    case 505:
      return Toggle("Auto config file", 2, s, so::kAutoConfigFile);
    case kMainProgramItem:
      // 4 + 17 gives 21 characters, the same as "Auto config file" with 16 + 2 + 3, so a
      // right-aligned name of up to 17 characters ends where the field above it ends.
      return "maIn" + PadLeft(MainProgramShown(figures.mainProgram), 17);
    case 802:
      return "Align data" + Blanks(11) + (s.Flag(so::kAlignData) ? "Word" : "Byte");
    case 805:
      return "Boolean evaluation" + Blanks(3) +
             (s.Flag(so::kBooleanEvaluation) ? "Complete     " : "Short circuit");
    case 811:
      return Toggle("Make line-number table", 4, s, so::kLineNumbers);
    case 812:
      return Toggle("Append debug info to EXE", 2, s, so::kDebugInfoInExe);
    case 813:
      return Toggle("Include local symbols", 5, s, so::kLocalSymbols);
    case 814:
      return Toggle("Force far calls", 6, s, so::kForceFarCalls);
    case 815:
      return Toggle("I/O checking", 9, s, so::kIoChecking);
    case 817:
      return "Stack size" + Blanks(7) + Right(s.StackSize(), 6);
    case 818:
      return "Low heap limit" + Blanks(3) + Right(s.LowHeapLimit(), 6);
    case 819:
      return "High heap limit" + Blanks(2) + Right(s.HighHeapLimit(), 6);
    case 821:
      return Toggle("Emulation", 11, s, so::kEmulation);
    case 822:
      return "Numeric processing" + Blanks(2) +
             (s.Flag(so::kNumericProcessing) ? "80x87   " : "Software");
    case 825:
      return Toggle("Overlays allowed", 5, s, so::kOverlaysAllowed);
    case 826:
      return Toggle("Range checking", 7, s, so::kRangeChecking);
    case 827:
      return Toggle("Stack checking", 7, s, so::kStackChecking);
    case 828:
      return Toggle("Var-string checking", 2, s, so::kVarStringChecking);
    case 830:
      return "Link buffer" + Blanks(2) + (s.Flag(so::kLinkBuffer) ? "Memory" : "Disk  ");
    case 833: {
      static constexpr const char* kMapTexts[] = {"None    ", "Segments", "Publics ", "Detailed"};
      // Values 2 to 4 pick their own text and anything else, 1 included, shows as "None", which
      // keeps the index within the four texts: 3 gives index 2, "Publics ", while 0 or 9 gives
      // index 0.
      int kind = s.MapFile() >= 2 && s.MapFile() <= 4 ? s.MapFile() : 1;
      return "Map file" + Blanks(5) + kMapTexts[kind - 1];
    }
    case 839:
      return "Turbo directory    : " + s.Path(so::kTurboDirectory);
    case 840:
      return "EXE & TPU directory: " + s.Path(so::kExeTpuDirectory);
    case 841:
      return "Include directories: " + s.Path(so::kIncludeDirectories);
    case 842:
      return "Unit directories   : " + s.Path(so::kUnitDirectories);
    case 843:
      return "Object directories : " + s.Path(so::kObjectDirectories);
    case 844:
      return "command.coM path   : " + s.Path(so::kCommandComPath);
    case 851:
      return "Compiler file name : " + s.Path(so::kCompilerFileName);
    case 852:
      return "conFigure file name: " + s.Path(so::kConfigureFileName);
    case 853:
      return "Debugger file name : " + s.Path(so::kDebuggerFileName);
    case 854:
      return "Korvan config file : " + figures.configFilePath;
    case 855:
      return "Macro file name    : " + s.Path(so::kMacroFileName);
    case 899:
      if (s.Flag(so::kFindRuntimeError)) {
        return "Find error" + Blanks(2) + s.ErrorSegment() + ":" + s.ErrorOffset();
      }
      return "Find error" + Blanks(8) + "Off";
    case 901:
      return Toggle("Config auto save", 4, s, so::kConfigAutoSave);
    case 902: {
      // A stored option above kSaveOff would index past the texts, so it is shown as automatic
      // saving.
      uint8_t option = window.SaveOption() <= kSaveOff ? window.SaveOption() : uint8_t{kSaveAuto};
      return "Edit file save" + Blanks(6) + kSaveOptionTexts[option];
    }
    case 903:
      return "Backup file" + Blanks(9) + OnOff(window.MakeBackup());
    case 910:
      // In the memory usage menu each value starts after 23 characters: 16 + 7 here, 18 + 5 for
      // 939, 21 + 2 for 979.
      return "DOS buffers open" + Blanks(7) + Left(figures.dosBuffersOpen, 2);
    case 912:
      return Toggle("Swap to EMS/Disk", 7, s, so::kSwapToEmsDisk);
    case 919:
      return Toggle("Color monitor", 2, s, so::kColorMonitor);
    case 920:
      return Toggle("Supress snow", 3, s, so::kSuppressSnow);
    case 921:
      return Toggle("Macro auto save", 5, s, so::kMacroAutoSave);
    case 930:
      return Toggle("Reserve EMS for swap", 3, s, so::kReserveEmsForSwap);
    case 935:
      return "EMS buffers open" + Blanks(7) + Left(figures.emsBuffersOpen, 2);
    case 937:
      return "Working memory" + Blanks(9) + Left(s.WorkingMemory(), 2);
    case 939:
      return "Total buffers open" + Blanks(5) + Left(figures.buffersOpen, 2);
    case 943:
      return Toggle("43/50 rows", 5, s, so::kLargeRows);
    case 952:
      return "EMS/Disk swap size" + Blanks(5) + Left(figures.swapImageBytes, 6);
    case 977:
      return "Edit buffer size" + Blanks(7) + Left(figures.bufferCapacity, 5);
    case 979: {
      // The page count is widened to 64 bits before it is multiplied by the 16 KB page size, so a
      // large count cannot overflow: 20 pages show as 327680. With the reserve flag off the label
      // shows 0 whatever swapPages holds.
      int64_t reserved = s.Flag(so::kReserveEmsForSwap) ? int64_t{figures.swapPages} * 16384 : 0;
      return "EMS reserved for swap" + Blanks(2) + Left(reserved, 6);
    }
    case kSyntaxColoursItem:
      return "Syntax colours" + Blanks(6) + OnOff(figures.syntaxColours);
    case 1011:
      return "macro delaY" + Blanks(2) + Left(s.MacroDelay(), 3);
    case 1012:
      return Toggle("Turn on/off", 2, s, so::kMacroProcessing);
    default:
      return std::nullopt;
  }
}

}  // namespace korvan
