// The one-line editor and its key table.
#include "platform/line_editor.h"

#include <algorithm>
#include <array>

#include "platform/key_codes.h"
#include "platform/key_matcher.h"
#include "platform/keyboard_service.h"
#include "platform/string_helpers.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

// Edits one line of text in a field of a screen row. EditLine saves the cursor, cuts the offered
// text to the field's maximum and runs a LineEdit. Its loop draws the field, reads a key and looks
// it up in the key table: a plain character is stored, a command is carried out, and accept or
// cancel ends the loop. Commands change the text and cursor position without redrawing, and leave
// scrolling to Draw, which runs at the top of each pass.
enum Command : uint8_t {
  kAccept = 1,
  kCancel,
  kRestore,
  kStart,
  kEnd,
  kLeft,
  kRight,
  kWordLeft,
  kWordRight,
  kDeleteLeft,
  kDeleteHere,
  kDeleteToEnd,
  kDeleteToStart,
  kDeleteAll,
  kDeleteWordRight,
  kToggleInsert,
  kHelp,
  kLiteral,
};

// clang-format off
constexpr std::array<uint8_t, 128> kLineKeys = {
    1, 0x0D, kAccept,
    1, 0x1B, kCancel,
    2, 0x00, 0x00, kCancel,              // Ctrl-Break
    1, 0x12, kRestore,                   // Ctrl-R
    2, 0x11, 0x0C, kRestore,             // Ctrl-Q Ctrl-L
    2, 0x00, 0x47, kStart,               // Home
    2, 0x11, 0x13, kStart,               // Ctrl-Q Ctrl-S
    2, 0x00, 0x4F, kEnd,                 // End
    2, 0x11, 0x04, kEnd,                 // Ctrl-Q Ctrl-D
    2, 0x00, 0x4B, kLeft,
    1, 0x13, kLeft,                      // Ctrl-S
    2, 0x00, 0x4D, kRight,
    1, 0x04, kRight,                     // Ctrl-D
    2, 0x00, 0x73, kWordLeft,            // Ctrl-Left
    1, 0x01, kWordLeft,                  // Ctrl-A
    2, 0x00, 0x74, kWordRight,           // Ctrl-Right
    1, 0x06, kWordRight,                 // Ctrl-F
    1, 0x08, kDeleteLeft,                // Backspace, Ctrl-H
    1, 0x7F, kDeleteLeft,                // Ctrl-Backspace
    2, 0x00, 0x53, kDeleteHere,          // Del
    1, 0x07, kDeleteHere,                // Ctrl-G
    2, 0x00, 0x75, kDeleteToEnd,         // Ctrl-End
    2, 0x11, 0x19, kDeleteToEnd,         // Ctrl-Q Ctrl-Y
    2, 0x00, 0x77, kDeleteToStart,       // Ctrl-Home
    1, 0x18, kDeleteAll,                 // Ctrl-X
    1, 0x19, kDeleteAll,                 // Ctrl-Y
    1, 0x14, kDeleteWordRight,           // Ctrl-T
    2, 0x00, 0x52, kToggleInsert,        // Ins
    2, 0x00, 0x3B, kHelp,                // F1
    1, 0x10, kLiteral,                   // Ctrl-P
    0};
// clang-format on

class LineEdit {
 public:
  LineEdit(VideoMemory& video, KeyboardService& keyboard, const LineEditOptions& options,
           const LineEditField& field, std::string offered)
      : video_(video),
        keyboard_(keyboard),
        options_(options),
        field_(field),
        offered_(std::move(offered)) {
    // The field narrows to visibleWidth only when that is set and below the maximum: with
    // maxLength 60, a visibleWidth of 20 gives 20, while 0 or 80 gives 60.
    width_ = field_.maxLength;
    if (options_.visibleWidth > 0 && options_.visibleWidth < width_) width_ = options_.visibleWidth;
  }

  // Returns true for cancel and false for accept. `text` is written only on the way out, so the
  // caller's string is untouched while keys are read.
  bool Run(std::string& text) {
    text_ = offered_;
    PlaceAtStart();
    SetInsert(options_.startInsert);
    bool firstKey = true;
    for (;;) {
      Draw();
      KeyStroke key = keyboard_.ReadKey();
      if (key == kWideCharKey) {
        // Such a character does not fit the one-byte text. Skipping the rest of the pass leaves
        // firstKey set, so the next plain character can still replace the offered text.
        if (options_.refuse) options_.refuse();
        continue;
      }
      KeyMatch match = MatchKeys(kLineKeys, key, [this] { return keyboard_.ReadKey(); });
      // Any other first key ends the replacing state, so Home followed by a letter edits the
      // offered text instead of dropping it.
      bool wasFirst = firstKey;
      firstKey = false;
      if (match.command < 0) {
        // Text is a lone key, not extended, with a code of 32 or more. A longer sequence that
        // matches no command is dropped whole.
        if (match.keysRead == 1 && !IsExtendedKey(key) && CharCode(key) >= 32) {
          if (wasFirst && options_.firstCharReplaces) text_.clear(), cursor_ = 1;
          Store(static_cast<char>(CharCode(key)));
        }
        continue;
      }
      if (match.command == kAccept) break;
      if (match.command == kCancel) {
        text_ = offered_;
        PlaceAtStart();
        Draw();
        text = text_;
        return true;
      }
      Command(static_cast<uint8_t>(match.command));
    }
    Draw();
    text = options_.trim ? Trim(text_) : text_;
    return false;
  }

 private:
  int Length() const { return static_cast<int>(text_.size()); }

  void PlaceAtStart() {
    cursor_ = options_.cursorAtEnd ? Length() + 1 : 1;
    scroll_ = 0;
  }

  void SetInsert(bool on) {
    insert_ = on;
    video_.SetCursorShape(on ? kBlockCursor : kHalfCursor);
    // Only the insert bit changes, so the shift and lock bits in the same byte survive.
    uint8_t flags = keyboard_.Flags();
    keyboard_.SetFlags(on ? flags | kInsertFlag : flags & ~kInsertFlag);
  }

  // Puts one character at the cursor and steps past it. Insert mode does nothing once the text is
  // at maxLength; overtype can still replace within a full line, and appends when the cursor is
  // after the last character. With maxLength 3 and "abc", X at cursor 2 gives "aXc" in overtype
  // and no change in insert mode.
  void Store(char ch) {
    if (options_.upperCase) ch = UpperChar(ch);
    size_t at = static_cast<size_t>(cursor_ - 1);
    if (insert_) {
      if (Length() >= field_.maxLength) return;
      text_.insert(at, 1, ch);
      ++cursor_;
    } else if (cursor_ <= field_.maxLength) {
      if (at < text_.size()) {
        text_[at] = ch;
      } else {
        text_.push_back(ch);
      }
      ++cursor_;
    }
  }

  // `pos` must be from 1 to Length(); callers test the bound first, in the same condition.
  bool BlankAt(int pos) const { return text_[static_cast<size_t>(pos - 1)] == ' '; }

  // Skips the rest of the word, then the blanks after it. In "foo  bar" from cursor 1 it stops at
  // 4, then at 6, the start of "bar"; at the end of the text it gives Length() + 1.
  int WordRightEnd() const {
    int p = cursor_;
    while (p <= Length() && !BlankAt(p)) ++p;
    while (p <= Length() && BlankAt(p)) ++p;
    return p;
  }

  void Command(uint8_t command) {
    switch (command) {
      case kRestore:
        text_ = offered_;
        cursor_ = options_.cursorAtEnd ? Length() + 1 : 1;
        break;
      case kStart:
        cursor_ = 1;
        break;
      case kEnd:
        cursor_ = Length() + 1;
        break;
      case kLeft:
        if (cursor_ > 1) --cursor_;
        break;
      case kRight:
        if (cursor_ <= Length()) ++cursor_;
        break;
      // Blanks go first, then the word before them: in "ab cd" with the cursor on c (4), it passes
      // the blank to 3 and then the word to 1.
      case kWordLeft:
        while (cursor_ > 1 && BlankAt(cursor_ - 1)) --cursor_;
        while (cursor_ > 1 && !BlankAt(cursor_ - 1)) --cursor_;
        break;
      case kWordRight:
        cursor_ = WordRightEnd();
        break;
      case kDeleteLeft:
        // The cursor steps back before the index is taken: from cursor 4 it becomes 3, and index
        // 2, the third character, goes.
        if (cursor_ > 1) text_.erase(static_cast<size_t>(--cursor_ - 1), 1);
        break;
      case kDeleteHere:
        if (cursor_ <= Length()) text_.erase(static_cast<size_t>(cursor_ - 1), 1);
        break;
      case kDeleteToEnd:
        text_.resize(static_cast<size_t>(cursor_ - 1));
        break;
      case kDeleteToStart:
        text_.erase(0, static_cast<size_t>(cursor_ - 1));
        cursor_ = 1;
        break;
      case kDeleteAll:
        text_.clear();
        cursor_ = 1;
        break;
      case kDeleteWordRight:
        text_.erase(static_cast<size_t>(cursor_ - 1),
                    static_cast<size_t>(WordRightEnd() - cursor_));
        break;
      case kToggleInsert:
        SetInsert(!insert_);
        break;
      case kHelp:
        if (options_.help) options_.help();
        break;
      default:
        break;  // Ctrl-P: the literal next character is not offered here
    }
  }

  void Draw() {
    if (width_ < field_.maxLength) {
      // Scrolls just far enough to keep the cursor in view. With width 10 and scroll 0, cursor 11
      // makes the scroll 1 and lands in the last cell; with scroll 8, cursor 5 makes it 4 and
      // lands in the first.
      if (cursor_ > scroll_ + width_) scroll_ = cursor_ - width_;
      if (cursor_ <= scroll_) scroll_ = cursor_ - 1;
    }
    for (int i = 0; i < width_; ++i) {
      int pos = scroll_ + i;  // index into the text
      uint8_t ch = options_.fillChar, attr = field_.textAttr;
      if (pos < Length()) {
        ch = static_cast<uint8_t>(text_[static_cast<size_t>(pos)]);
        // Code 1 shows as 'A' (65); the stored text keeps the control code.
        if (ch < 32 && options_.showControl)
          ch = static_cast<uint8_t>(ch + 64), attr = field_.controlAttr;
      }
      video_.WriteString(field_.row, field_.col + i, std::string(1, static_cast<char>(ch)), attr);
    }
    video_.SetCursor(field_.row, field_.col + cursor_ - 1 - scroll_);
  }

  VideoMemory& video_;
  KeyboardService& keyboard_;
  // A reference, so the options must outlive the edit.
  const LineEditOptions& options_;
  LineEditField field_;
  std::string offered_;
  std::string text_;
  int width_ = 1;
  int cursor_ = 1;  // position in the text from 1; Length() + 1 is after the last character
  int scroll_ = 0;  // characters hidden on the left
  bool insert_ = true;
};

}  // namespace

bool EditLine(VideoMemory& video, KeyboardService& keyboard, const LineEditOptions& options,
              const LineEditField& field, std::string& text) {
  // Taken before Run, which changes both shape and position at once.
  int row = video.CursorRow(), col = video.CursorCol();
  CursorShape shape = video.GetCursorShape();
  // A negative maximum would turn into a huge size_t and cut nothing, so it counts as 0.
  std::string offered = text.substr(0, static_cast<size_t>(std::max(field.maxLength, 0)));
  KeyboardService::TextEntryScope entry(keyboard);
  LineEdit edit(video, keyboard, options, field, offered);
  bool escaped = edit.Run(text);
  video.SetCursorShape(shape);
  video.SetCursor(row, col);
  return escaped;
}

}  // namespace korvan
