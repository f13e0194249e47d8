// The Settings image: every persisted setting, the window table included, as the 4161 bytes the
// configuration file holds. Fields are read and written as little-endian bytes at fixed offsets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

namespace settings_offset {
inline constexpr int kEditWindows = 0;  // 21 records of kEditWindowSize bytes, window 1 first
inline constexpr int kEditWindowSize = 101;
inline constexpr int kWindowTypes = 2121;  // 10 records of kWindowTypeSize bytes
inline constexpr int kWindowTypeSize = 33;
inline constexpr int kCurrentWindow = 2451;
inline constexpr int kReserved2452 = 2452;
inline constexpr int kWindowsToReopen = 2453;
inline constexpr int kReserveEmsForSwap = 2454;
inline constexpr int kPlaceMarkers = 2455;  // 10 markers: name (77 bytes) and text offset (2)
inline constexpr int kPlaceMarkerSize = 79;
inline constexpr int kColors = 3245;  // colour items 5 to 21
inline constexpr int kWorkingMemory = 3262;
inline constexpr int kMacroDelay = 3264;
inline constexpr int kMacroProcessing = 3265;
inline constexpr int kAutoConfigFile = 3266;
inline constexpr int kReserved3267 = 3267;
inline constexpr int kAlignData = 3268;
inline constexpr int kBooleanEvaluation = 3269;
inline constexpr int kLineNumbers = 3270;
inline constexpr int kDebugInfoInExe = 3271;
inline constexpr int kLocalSymbols = 3272;
inline constexpr int kFindRuntimeError = 3273;
inline constexpr int kForceFarCalls = 3274;
inline constexpr int kIoChecking = 3275;
inline constexpr int kEmulation = 3276;
inline constexpr int kNumericProcessing = 3277;
inline constexpr int kOverlaysAllowed = 3278;
inline constexpr int kRangeChecking = 3279;
inline constexpr int kStackChecking = 3280;
inline constexpr int kVarStringChecking = 3281;
inline constexpr int kLinkBuffer = 3282;
inline constexpr int kSwapToEmsDisk = 3283;
inline constexpr int kColorMonitor = 3284;
inline constexpr int kSuppressSnow = 3285;
inline constexpr int kConfigAutoSave = 3286;
inline constexpr int kReserved3287 = 3287;
inline constexpr int kMacroAutoSave = 3288;
inline constexpr int kLargeRows = 3289;
inline constexpr int kPendingAction = 3290;
inline constexpr int kMapFile = 3291;
inline constexpr int kStackSize = 3292;
inline constexpr int kLowHeapLimit = 3296;
inline constexpr int kHighHeapLimit = 3300;
inline constexpr int kConditionalDefines = 3304;  // text fields of kPathFieldSize bytes
inline constexpr int kTurboDirectory = 3381;
inline constexpr int kExeTpuDirectory = 3458;
inline constexpr int kIncludeDirectories = 3535;
inline constexpr int kUnitDirectories = 3612;
inline constexpr int kObjectDirectories = 3689;
inline constexpr int kCommandComPath = 3766;
inline constexpr int kCompilerFileName = 3843;
inline constexpr int kConfigureFileName = 3920;
inline constexpr int kDebuggerFileName = 3997;
inline constexpr int kMacroFileName = 4074;
inline constexpr int kPathFieldSize = 77;
inline constexpr int kErrorSegment = 4151;  // text fields of 5 bytes
inline constexpr int kErrorOffset = 4156;
inline constexpr int kImageSize = 4161;
}  // namespace settings_offset

// Colour items 1 to 21 by their labels; 1 to 4 are the current window's text colours, 5 to 21
// are stored in the image in this order.
enum ColorItem : int {
  kNormalTextColor = 1,
  kHighlightedText,
  kMarkedTextBlock,
  kTextErrorMessage,
  kNormalBackground,
  kStatusLineColor,
  kNormalMenuColor,
  kHighlightedMenu,
  kSelectedMenuItem,
  kMenuBorderColor,
  kMenuTitleColor,
  kNormalMessageColor,
  kHighlightedMessage,
  kSelectedMessageItem,
  kMessageBorderColor,
  kMessageTitleColor,
  kNormalHelpColor,
  kHighlightedHelp,
  kSelectedHelpItem,
  kHelpBorderColor,
  kHelpTitleColor,
};

class Settings {
 public:
  using Image = std::array<uint8_t, settings_offset::kImageSize>;

  Settings() { image_.fill(0); }

  uint8_t Byte(int offset) const { return image_[offset]; }
  void SetByte(int offset, uint8_t value) { image_[offset] = value; }
  bool Flag(int offset) const { return image_[offset] != 0; }
  void SetFlag(int offset, bool on) { image_[offset] = on ? 1 : 0; }
  uint16_t Word(int offset) const;
  void SetWord(int offset, uint16_t value);
  int32_t Long(int offset) const;
  void SetLong(int offset, int32_t value);
  // A length byte and up to fieldSize - 1 characters; a length past the field reads as the
  // whole field.
  std::string Text(int offset, int fieldSize) const;
  // Pre: fieldSize >= 1. The text is cut to fieldSize - 1 characters.
  void SetText(int offset, int fieldSize, std::string_view text);

  // Colour items 5 to 21 (items 1 to 4 belong to the windows).
  uint8_t Color(ColorItem item) const { return image_[settings_offset::kColors + item - 5]; }
  void SetColor(ColorItem item, uint8_t attr) {
    image_[settings_offset::kColors + item - 5] = attr;
  }

  const Image& Bytes() const { return image_; }
  Image& Bytes() { return image_; }

 private:
  Image image_;
};

}  // namespace korvan
