// The macro editor's layout, drawing and key loop.
#include "macros/macro_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "macros/key_names.h"
#include "platform/string_helpers.h"
#include "ui/ui.h"

namespace korvan {
namespace {

constexpr std::string_view kHelpLine =
    " \x1b\x18\x19\x1a to move, <Enter> to accept, <Esc> to cancel, <ScrollLock> for literal ";
constexpr KeyStroke kLastNamedKey = 0xA500;
// The longest wait for a key between two looks at Scroll Lock; a lock key ends it at once.
constexpr int kLockWatchMs = 100;
// The cursor index is at most 255, from 1; here it counts from 0.
constexpr int kLastIndex = kMaxMacroKeys - 1;

struct Place {
  int row = 0;  // the virtual row, from 0
  int col = 0;  // the screen column
};

bool IsExtended(KeyStroke key) {
  return CharCode(key) == 0 || CharCode(key) == 0xE0;
}

class Editor {
 public:
  Editor(Ui& ui, KeyStroke key, const KeystrokeList& keys, MacroBox box)
      : ui_(ui),
        video_(ui.machine.video),
        key_(key),
        original_(keys),
        keys_(keys),
        left_(box.left + 1),
        right_(box.right - 1),
        top_(box.top + 1),
        height_(box.bottom - box.top - 1),
        box_(box) {}

  MacroEditResult Run();

 private:
  void Layout();
  Place CursorPlace(int index) const;
  void Draw();
  void DrawIndicators(bool literal);
  void PlaceCursor();
  // True when the key ends the editor.
  bool Command(KeyStroke key);
  void InsertKey(KeyStroke key);
  void DeleteAtIndex();
  void Up();
  void Down();

  Ui& ui_;
  VideoMemory& video_;
  KeyStroke key_;
  // A reference, so the caller's list must outlive the editor; <Esc> copies it back into keys_.
  const KeystrokeList& original_;
  KeystrokeList keys_;
  const int left_, right_, top_, height_;
  const MacroBox box_;
  std::vector<Place> starts_;  // where each name is drawn
  int index_ = 0;
  int firstRow_ = 0;
  bool insert_ = true;
  bool modified_ = false;
  // The -1 matches neither mode, so the first call writes the mode text.
  int shownLiteral_ = -1;
};

// A name stays on its row when it ends at least one column before the last interior column.
void Editor::Layout() {
  starts_.clear();
  Place at{0, left_};
  for (KeyStroke k : keys_.Keys()) {
    int width = KeyNameWidth(k);
    // In the default box left_ is 11 and right_ is 69: a name of 7 columns starting at 62 stays,
    // one starting at 63 wraps. That leaves column 69 free for the cursor behind the last name.
    if (at.col + width > right_) at = {at.row + 1, left_};
    starts_.push_back(at);
    at.col += width;
  }
}

// A keystroke whose name had to move to the next row has its place right after the name
// before it; the place after the last keystroke is right after its name.
Place Editor::CursorPlace(int index) const {
  if (index == 0) return {0, left_};
  const Place& before = starts_[static_cast<size_t>(index - 1)];
  Place after{before.row, before.col + KeyNameWidth(keys_.At(index - 1))};
  if (index < keys_.Count() && starts_[static_cast<size_t>(index)].row == before.row) {
    return starts_[static_cast<size_t>(index)];
  }
  return after;
}

void Editor::Draw() {
  Layout();
  Place cursor = CursorPlace(index_);
  // Scrolls just far enough to bring the cursor's row into view: with a height of 12, moving to
  // row 12 makes row 1 the first one shown.
  if (cursor.row < firstRow_) firstRow_ = cursor.row;
  if (cursor.row >= firstRow_ + height_) firstRow_ = cursor.row - height_ + 1;
  uint8_t plain = ui_.Color(kNormalMenuColor), special = ui_.Color(kHighlightedMenu);
  int width = right_ - left_ + 1;
  // Names cover just their own columns, so text left from the previous drawing has to be blanked
  // first.
  for (int r = 0; r < height_; ++r) video_.WriteString(top_ + r, left_, Repeat(' ', width), plain);
  for (int i = 0; i < keys_.Count(); ++i) {
    const Place& p = starts_[static_cast<size_t>(i)];
    if (p.row < firstRow_ || p.row >= firstRow_ + height_) continue;
    KeyNameText name = KeyName(keys_.At(i));
    video_.WriteString(top_ + p.row - firstRow_, p.col, name.text, name.special ? special : plain);
  }
}

void Editor::DrawIndicators(bool literal) {
  uint8_t attr = ui_.Color(kMenuBorderColor);
  // Called twice for each key, so the mode text is written again only when it differs from the one
  // shown.
  if (static_cast<int>(literal) != shownLiteral_) {
    video_.WriteString(box_.top, box_.right - 22, literal ? " Literal " : " Command ", attr);
    shownLiteral_ = literal;
  }
  video_.WriteString(box_.top, box_.right - 11, insert_ ? "  Insert  " : " Overtype ", attr);
}

void Editor::PlaceCursor() {
  Place p = CursorPlace(index_);
  video_.SetCursor(top_ + p.row - firstRow_, p.col);
  video_.SetCursorShape(insert_ ? kBlockCursor : kUnderlineCursor);
}

void Editor::InsertKey(KeyStroke key) {
  // A full list refuses insertion but still accepts overtyping, which does not make it longer.
  if (key > kLastNamedKey || (insert_ && keys_.Full())) return;
  if (insert_ && index_ < keys_.Count()) {
    keys_.Insert(index_, key);
  } else {
    // Used in Overtype mode and, in both modes, at the end of the list, where Put adds the
    // keystroke.
    keys_.Put(index_, key);
  }
  // Stopping at 254 keeps the index within the 255 slots for the next Put.
  if (index_ < kLastIndex) ++index_;
  modified_ = true;
}

void Editor::DeleteAtIndex() {
  if (index_ >= keys_.Count()) return;
  keys_.Erase(index_);
  modified_ = true;
}

void Editor::Up() {
  Place cursor = CursorPlace(index_);
  if (cursor.row == 0) {
    index_ = 0;
    return;
  }
  const int row = cursor.row - 1, col = cursor.col;
  int j = 1;
  // Finds the first place on the row above at or right of the cursor's column, or failing that the
  // first place on a later row.
  for (; j < keys_.Count(); ++j) {
    Place p = CursorPlace(j);
    if (p.row > row || (p.row == row && p.col >= col)) break;
  }
  Place p = CursorPlace(j);
  // The search went past the column, so step back to the place left of it, unless that one is on a
  // still higher row.
  if (p.row > row || p.col > col) {
    --j;
    if (CursorPlace(j).row < row) ++j;
  }
  index_ = j;
}

void Editor::Down() {
  Place cursor = CursorPlace(index_);
  // Walks forward to the first place on a lower row that is at or right of the old column. Without
  // one, the cursor ends behind the last keystroke, or on index 254 in a full list.
  while (index_ < std::min(keys_.Count(), kLastIndex)) {
    ++index_;
    Place p = CursorPlace(index_);
    if (p.row > cursor.row && p.col >= cursor.col) return;
  }
}

bool Editor::Command(KeyStroke key) {
  if (!IsExtended(key)) {
    switch (CharCode(key)) {
      case 13:
        return true;
      case 27:
        keys_ = original_;
        modified_ = false;
        return true;
      case 8:
        if (index_ > 0) {
          // Moving left first makes the deletion take the keystroke before the cursor.
          --index_;
          DeleteAtIndex();
        }
        return false;
      case 127:
        keys_.Clear();
        index_ = firstRow_ = 0;
        modified_ = true;
        return false;
      default:
        InsertKey(key);
        return false;
    }
  }
  switch (ScanCode(key)) {
    case 75:
      if (index_ > 0) --index_;
      break;
    case 77:
      if (index_ < std::min(keys_.Count(), kLastIndex)) ++index_;
      break;
    case 72:
      Up();
      break;
    case 80:
      Down();
      break;
    case 82:
      insert_ = !insert_;
      break;
    case 83:
      DeleteAtIndex();
      break;
    default:
      // Extended keys without an editing function become keystrokes of the macro even in Command
      // mode.
      InsertKey(key);
      break;
  }
  return false;
}

MacroEditResult Editor::Run() {
  CursorShape shape = video_.GetCursorShape();
  uint8_t border = ui_.Color(kMenuBorderColor);
  video_.DrawFrame(box_.top, box_.left, box_.bottom, box_.right, ui_.frameStyle, border);
  video_.WriteString(box_.top, box_.left + 2, " Macro: " + KeyName(key_).text + " ", border);
  video_.WriteString(ui_.screenRows, 1, Centre(kHelpLine, VideoMemory::kColumns),
                     ui_.Color(kStatusLineColor));
  KeyboardService& keyboard = ui_.machine.keyboard;
  for (;;) {
    Draw();
    DrawIndicators((keyboard.Flags() & kScrollLockFlag) != 0);
    PlaceCursor();
    // The mode shown follows Scroll Lock while the editor waits, not only at the next key.
    while (!keyboard.CheckKey() && !keyboard.PointerWaiting()) {
      keyboard.AwaitInput(kLockWatchMs);
      DrawIndicators((keyboard.Flags() & kScrollLockFlag) != 0);
    }
    KeyStroke key = keyboard.ReadKey();
    // Scroll Lock as it stands when the key arrives decides the mode.
    bool literal = (keyboard.Flags() & kScrollLockFlag) != 0;
    DrawIndicators(literal);
    if (literal) {
      InsertKey(key);
    } else if (Command(key)) {
      break;
    }
  }
  video_.SetCursorShape(shape);
  return {keys_, modified_};
}

}  // namespace

MacroEditResult MacroEditor(Ui& ui, KeyStroke key, const KeystrokeList& keys, MacroBox box) {
  return Editor(ui, key, keys, box).Run();
}

}  // namespace korvan
