// The Settings image: every persisted setting, the window table included, as the 4161 bytes the
// configuration file holds. Fields are read and written as little-endian bytes at fixed offsets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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
inline constexpr int kErrorAddressFieldSize = 5;
inline constexpr int kImageSize = 4161;
}  // namespace settings_offset

// Offsets inside one 101-byte EditWindow record.
namespace edit_window_offset {
inline constexpr int kReserved = 0;
inline constexpr int kFileName = 1;  // 77 bytes: length and up to 76 characters
inline constexpr int kFileNameSize = 77;
inline constexpr int kSaveOption = 78;
inline constexpr int kMakeBackup = 79;
inline constexpr int kBufferKind = 80;
inline constexpr int kTextColors = 81;  // normal, highlighted, block, error message
inline constexpr int kEditFlags = 85;
inline constexpr int kCursorPos = 87;
inline constexpr int kBlockBegin = 89;
inline constexpr int kBlockEnd = 91;
inline constexpr int kModified = 93;
inline constexpr int kFullScreen = 95;
inline constexpr int kVisible = 96;
inline constexpr int kTopRow = 97;
inline constexpr int kBottomRow = 98;
inline constexpr int kLeftCol = 99;
inline constexpr int kRightCol = 100;
}  // namespace edit_window_offset

// Offsets inside one 33-byte WindowType record.
namespace window_type_offset {
inline constexpr int kName = 0;  // 26 bytes: length and up to 25 characters
inline constexpr int kNameSize = 26;
inline constexpr int kTextColors = 26;
inline constexpr int kTail = 30;  // three bytes: 0, 1, 1
}  // namespace window_type_offset

inline constexpr int kWindowCount = 21;
inline constexpr int kWindowTypeCount = 10;
inline constexpr int kPlaceMarkerCount = 10;
inline constexpr int kPathLength = 76;  // characters of a path or file-name setting

// EditWindow.SaveOption and BufferKind values.
enum SaveOption : uint8_t { kSaveAuto = 0, kSavePrompt = 1, kSaveOff = 2 };
enum BufferKind : uint8_t { kDosBuffer = 0, kEmsBuffer = 1, kNoBuffer = 2 };

// The four text colours of a window: items 1 to 4 of the colour settings.
enum TextColor : int { kNormalText = 0, kHighlightText, kBlockText, kErrorText };

// Little-endian fields of a byte record.
uint16_t ReadWordAt(const uint8_t* p);
void WriteWordAt(uint8_t* p, uint16_t value);
// A length byte and up to fieldSize - 1 characters; a length past the field reads as the
// whole field.
std::string ReadTextAt(const uint8_t* p, int fieldSize);
// Pre: fieldSize >= 1. The text is cut to fieldSize - 1 characters.
void WriteTextAt(uint8_t* p, int fieldSize, std::string_view text);

// One EditWindow record inside the image, read and changed in place. `Bytes` is uint8_t for
// a record that can be changed, const uint8_t for one that is only read.
template <typename ByteT>
class BasicEditWindow {
  static constexpr bool kMutable = !std::is_const_v<ByteT>;

 public:
  explicit BasicEditWindow(ByteT* record) : p_(record) {}

  std::string FileName() const { return ReadTextAt(p_ + edit_window_offset::kFileName, 77); }
  uint8_t SaveOption() const { return p_[edit_window_offset::kSaveOption]; }
  bool MakeBackup() const { return p_[edit_window_offset::kMakeBackup] != 0; }
  uint8_t BufferKind() const { return p_[edit_window_offset::kBufferKind]; }
  uint8_t TextColor(int which) const { return p_[edit_window_offset::kTextColors + which]; }
  uint16_t EditFlags() const { return ReadWordAt(p_ + edit_window_offset::kEditFlags); }
  uint16_t CursorPos() const { return ReadWordAt(p_ + edit_window_offset::kCursorPos); }
  uint16_t BlockBegin() const { return ReadWordAt(p_ + edit_window_offset::kBlockBegin); }
  uint16_t BlockEnd() const { return ReadWordAt(p_ + edit_window_offset::kBlockEnd); }
  uint16_t Modified() const { return ReadWordAt(p_ + edit_window_offset::kModified); }
  bool FullScreen() const { return p_[edit_window_offset::kFullScreen] != 0; }
  bool Visible() const { return p_[edit_window_offset::kVisible] != 0; }
  uint8_t TopRow() const { return p_[edit_window_offset::kTopRow]; }
  uint8_t BottomRow() const { return p_[edit_window_offset::kBottomRow]; }
  uint8_t LeftCol() const { return p_[edit_window_offset::kLeftCol]; }
  uint8_t RightCol() const { return p_[edit_window_offset::kRightCol]; }

  void SetFileName(std::string_view name) const requires kMutable {
    WriteTextAt(p_ + edit_window_offset::kFileName, edit_window_offset::kFileNameSize, name);
  }
  void SetSaveOption(uint8_t v) const requires kMutable { p_[edit_window_offset::kSaveOption] = v; }
  void SetMakeBackup(bool on) const requires kMutable {
    p_[edit_window_offset::kMakeBackup] = on ? 1 : 0;
  }
  void SetBufferKind(uint8_t v) const requires kMutable { p_[edit_window_offset::kBufferKind] = v; }
  void SetTextColor(int which, uint8_t attr) const requires kMutable {
    p_[edit_window_offset::kTextColors + which] = attr;
  }
  void SetEditFlags(uint16_t v) const requires kMutable {
    WriteWordAt(p_ + edit_window_offset::kEditFlags, v);
  }
  void SetCursorPos(uint16_t v) const requires kMutable {
    WriteWordAt(p_ + edit_window_offset::kCursorPos, v);
  }
  void SetBlockBegin(uint16_t v) const requires kMutable {
    WriteWordAt(p_ + edit_window_offset::kBlockBegin, v);
  }
  void SetBlockEnd(uint16_t v) const requires kMutable {
    WriteWordAt(p_ + edit_window_offset::kBlockEnd, v);
  }
  void SetModified(uint16_t v) const requires kMutable {
    WriteWordAt(p_ + edit_window_offset::kModified, v);
  }
  void SetFullScreen(bool on) const requires kMutable {
    p_[edit_window_offset::kFullScreen] = on ? 1 : 0;
  }
  void SetVisible(bool on) const requires kMutable {
    p_[edit_window_offset::kVisible] = on ? 1 : 0;
  }
  // The window's rectangle, counted from 0.
  void SetRect(uint8_t top, uint8_t bottom, uint8_t left, uint8_t right) const requires kMutable {
    p_[edit_window_offset::kTopRow] = top;
    p_[edit_window_offset::kBottomRow] = bottom;
    p_[edit_window_offset::kLeftCol] = left;
    p_[edit_window_offset::kRightCol] = right;
  }
  void SetTopRow(uint8_t v) const requires kMutable { p_[edit_window_offset::kTopRow] = v; }
  void SetBottomRow(uint8_t v) const requires kMutable { p_[edit_window_offset::kBottomRow] = v; }

  ByteT* Bytes() const { return p_; }

 private:
  ByteT* p_;
};
using EditWindow = BasicEditWindow<uint8_t>;
using ConstEditWindow = BasicEditWindow<const uint8_t>;

// One of the ten reserved WindowType records; only written and read with the image.
template <typename ByteT>
class BasicWindowType {
  static constexpr bool kMutable = !std::is_const_v<ByteT>;

 public:
  explicit BasicWindowType(ByteT* record) : p_(record) {}

  std::string Name() const {
    return ReadTextAt(p_ + window_type_offset::kName, window_type_offset::kNameSize);
  }
  uint8_t TextColor(int which) const { return p_[window_type_offset::kTextColors + which]; }

  void SetName(std::string_view name) const requires kMutable {
    WriteTextAt(p_ + window_type_offset::kName, window_type_offset::kNameSize, name);
  }
  void SetTextColor(int which, uint8_t attr) const requires kMutable {
    p_[window_type_offset::kTextColors + which] = attr;
  }

  ByteT* Bytes() const { return p_; }

 private:
  ByteT* p_;
};
using WindowType = BasicWindowType<uint8_t>;
using ConstWindowType = BasicWindowType<const uint8_t>;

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

  // Window records 1 to 21 and WindowType records 1 to 10. Pre: the number is in range.
  EditWindow Window(int number) {
    return EditWindow(
        &image_[settings_offset::kEditWindows + (number - 1) * settings_offset::kEditWindowSize]);
  }
  ConstEditWindow Window(int number) const {
    return ConstEditWindow(
        &image_[settings_offset::kEditWindows + (number - 1) * settings_offset::kEditWindowSize]);
  }
  WindowType WindowTypeRecord(int number) {
    return WindowType(
        &image_[settings_offset::kWindowTypes + (number - 1) * settings_offset::kWindowTypeSize]);
  }
  ConstWindowType WindowTypeRecord(int number) const {
    return ConstWindowType(
        &image_[settings_offset::kWindowTypes + (number - 1) * settings_offset::kWindowTypeSize]);
  }

  uint8_t CurrentWindow() const { return image_[settings_offset::kCurrentWindow]; }
  void SetCurrentWindow(uint8_t number) { image_[settings_offset::kCurrentWindow] = number; }
  uint8_t WindowsToReopen() const { return image_[settings_offset::kWindowsToReopen]; }
  void SetWindowsToReopen(uint8_t n) { image_[settings_offset::kWindowsToReopen] = n; }
  uint8_t PendingAction() const { return image_[settings_offset::kPendingAction]; }
  void SetPendingAction(uint8_t action) { image_[settings_offset::kPendingAction] = action; }

  // Place markers 0 to 9: the file name and the text offset; an empty name is an unset marker.
  std::string MarkerFileName(int marker) const;
  uint16_t MarkerOffset(int marker) const;
  void SetMarker(int marker, std::string_view fileName, uint16_t offset);

  uint16_t WorkingMemory() const { return Word(settings_offset::kWorkingMemory); }
  void SetWorkingMemory(uint16_t bytes) { SetWord(settings_offset::kWorkingMemory, bytes); }
  uint8_t MacroDelay() const { return image_[settings_offset::kMacroDelay]; }
  void SetMacroDelay(uint8_t ms) { image_[settings_offset::kMacroDelay] = ms; }
  // 1 None, 2 Segments, 3 Publics, 4 Detailed.
  uint8_t MapFile() const { return image_[settings_offset::kMapFile]; }
  void SetMapFile(uint8_t kind) { image_[settings_offset::kMapFile] = kind; }
  int32_t StackSize() const { return Long(settings_offset::kStackSize); }
  void SetStackSize(int32_t bytes) { SetLong(settings_offset::kStackSize, bytes); }
  int32_t LowHeapLimit() const { return Long(settings_offset::kLowHeapLimit); }
  void SetLowHeapLimit(int32_t bytes) { SetLong(settings_offset::kLowHeapLimit, bytes); }
  int32_t HighHeapLimit() const { return Long(settings_offset::kHighHeapLimit); }
  void SetHighHeapLimit(int32_t bytes) { SetLong(settings_offset::kHighHeapLimit, bytes); }

  // The path and file-name settings, from kConditionalDefines to kMacroFileName: up to 76
  // characters each.
  std::string Path(int offset) const { return Text(offset, settings_offset::kPathFieldSize); }
  void SetPath(int offset, std::string_view text) {
    SetText(offset, settings_offset::kPathFieldSize, text);
  }
  // The run-time error address halves, up to four hexadecimal digits each.
  std::string ErrorSegment() const {
    return Text(settings_offset::kErrorSegment, settings_offset::kErrorAddressFieldSize);
  }
  std::string ErrorOffset() const {
    return Text(settings_offset::kErrorOffset, settings_offset::kErrorAddressFieldSize);
  }
  void SetErrorAddress(std::string_view segment, std::string_view offset) {
    SetText(settings_offset::kErrorSegment, settings_offset::kErrorAddressFieldSize, segment);
    SetText(settings_offset::kErrorOffset, settings_offset::kErrorAddressFieldSize, offset);
  }

  // The defaults of every field for a display with or without colour and 43/50 rows; the place
  // markers are left as they are.
  void LoadDefaults(bool colorDisplay, bool largeRowsAvailable);

  const Image& Bytes() const { return image_; }
  Image& Bytes() { return image_; }

 private:
  Image image_;
};

}  // namespace korvan
