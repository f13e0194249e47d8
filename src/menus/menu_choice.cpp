// Running a menu choice: the command keys, the letters, the select keys and the moves between
// the bar and its pull-downs.
#include <cctype>

#include "menus/menu_engine.h"
#include "menus/pointer_answers.h"
#include "platform/key_codes.h"
#include "platform/key_matcher.h"

namespace korvan {
namespace {

// The command of each key or key pair, as a packed key table (count, keys, command).
enum : uint8_t {
  // Turns keystrokes into menu commands and runs the loop that moves the highlight, opens and
  // closes submenus and ends with an item's identity. ReadCommand matches raw keys against a
  // packed table and hands back a command together with a key value. MenuChoice tests that value
  // against the select keys first, rewrites a matching letter as a choose command, and then maps
  // the command to one action by the orientation of the current submenu and its parent. The open
  // path in the menu is the shared state: it stays in place after a choice, so the next call
  // resumes there.
  kCmdUp = 1,
  kCmdDown,
  kCmdLeft,
  kCmdRight,
  kCmdHelp,
  kCmdFirst,
  kCmdLast,
  kCmdEscape,
  kCmdChoose
};
// The count covers bytes, not strokes: an extended key takes two, a 0 and its scan code, so Up is
// 2, 0, 0x48 in the same form as the pair Ctrl-Q Ctrl-R. The single 0 at the end stops the table.
constexpr uint8_t kCommandKeys[] = {
    2, 0,    0x48,       kCmdUp,     // Up
    1, 0x05, kCmdUp,                 // Ctrl-E
    1, 0x17, kCmdUp,                 // Ctrl-W
    2, 0,    0x50,       kCmdDown,   // Down
    1, 0x18, kCmdDown,               // Ctrl-X
    1, 0x1A, kCmdDown,               // Ctrl-Z
    2, 0,    0x4B,       kCmdLeft,   // Left
    1, 0x13, kCmdLeft,               // Ctrl-S
    2, 0,    0x4D,       kCmdRight,  // Right
    1, 0x04, kCmdRight,              // Ctrl-D
    2, 0,    0x3B,       kCmdHelp,   // F1
    2, 0,    0x47,       kCmdFirst,  // Home
    2, 0x11, 0x12,       kCmdFirst,  // Ctrl-Q Ctrl-R
    2, 0,    0x4F,       kCmdLast,   // End
    2, 0x11, 0x03,       kCmdLast,   // Ctrl-Q Ctrl-C
    1, 0x1B, kCmdEscape,             // Esc
    1, 0x0D, kCmdChoose,             // Enter
    0,
};

// Folds a stroke into one number. Plain characters keep their code, so Enter is 13; extended keys
// are lifted by 128, so Up with scan code 0x48 (72) becomes 200.
int KeyValue(KeyStroke key) {
  return IsExtendedKey(key) ? ScanCode(key) + 128 : CharCode(key);
}

// The unsigned parameter keeps characters above 127 from reaching toupper as negative values, for
// which its behaviour is undefined.
char Upper(uint8_t ch) {
  return static_cast<char>(std::toupper(ch));
}

}  // namespace

MenuEngine::Command MenuEngine::ReadCommand(int& key) {
  KeyboardService& keyboard = machine_.keyboard;
  KeyMatch match = MatchKeys(kCommandKeys, keyboard.ReadKey(), [&] { return keyboard.ReadKey(); });
  // Set even when no command matched, because MenuChoice looks the value up among the select keys
  // before it looks at the command.
  key = KeyValue(match.last);
  switch (match.command) {
    case kCmdUp:
      return Command::kUp;
    case kCmdDown:
      return Command::kDown;
    case kCmdLeft:
      return Command::kLeft;
    case kCmdRight:
      return Command::kRight;
    case kCmdHelp:
      return Command::kHelp;
    case kCmdFirst:
      return Command::kFirst;
    case kCmdLast:
      return Command::kLast;
    case kCmdEscape:
      return Command::kEscape;
    case kCmdChoose:
      return Command::kChoose;
    default:
      break;
  }
  // Just a single stroke counts as a letter, so a key that ends a failed pair is not taken for
  // one. The range is printable ASCII, which lets blanks, digits and signs serve as select
  // characters too.
  bool letter = match.keysRead == 1 && !IsExtendedKey(match.last) && CharCode(match.last) >= 32 &&
                CharCode(match.last) <= 126;
  return letter ? Command::kLetter : Command::kNone;
}

MenuItemId MenuEngine::MenuChoice(Menu& menu, int& key) {
  key = 0;
  if (error_ || menu.root == nullptr) return 0;
  VideoMemory& video = machine_.video;
  // DrawItem moves the cursor with the highlight, so position and shape are noted before anything
  // is drawn and put back on the way out.
  const int cursorRow = video.CursorRow(), cursorCol = video.CursorCol();
  const CursorShape cursorShape = video.GetCursorShape();
  video.SetCursorShape(kHiddenCursor);

  if (menu.drawn && menu.Current() != nullptr) {
    // The menu is still on the screen from the last choice; drawing its current item again brings
    // back the highlight, the cursor and the help prompt.
    DrawItem(*menu.Current(), menu.Current()->current);
  } else {
    menu.open.clear();
    PushAndDraw(menu, menu.root);
    menu.drawn = !error_;
  }

  MenuItemId result = 0;
  bool done = error_;
  KeyboardService::PointerScope pointer(
      machine_.keyboard, [&menu](const PointerEvent& e) { return MenuPointerAnswer(menu, e); });
  while (!done) {
    int k = 0;
    Command command = ReadCommand(k);
    Submenu& s = *menu.Current();
    MenuItem* item = s.CurrentItem();
    auto end = [&](int endKey) {
      // Looked up at the time of the call, since a typed letter may have moved the highlight after
      // item was first read.
      result = s.CurrentItem() != nullptr ? s.CurrentItem()->id : 0;
      key = endKey;
      done = true;
    };
    // Comes before the commands, so a select key wins over a command on the same key and returns
    // the current item without opening its child.
    if (menu.selectKeys.test(k)) {
      end(k);
      break;
    }
    if (command == Command::kLetter) {
      int found = -1;
      for (int i = 0; i < static_cast<int>(s.items.size()) && found < 0; ++i) {
        const MenuItem& candidate = *s.items[i];
        int at = candidate.selectPos;
        // selectPos counts from 1, and a position outside the label means no letter. With
        // "conFigure file name" and position 4 the item answers to f and F. The first enabled
        // match in item order wins.
        if (candidate.enabled && at >= 1 && at <= static_cast<int>(candidate.Label().size()) &&
            Upper(candidate.Label()[at - 1]) == Upper(static_cast<uint8_t>(k))) {
          found = i;
        }
      }
      if (found < 0) continue;
      MoveTo(s, found);
      item = s.CurrentItem();
      command = Command::kChoose;
      // From here a letter is the same as Enter on that item, down to the key value the caller
      // receives.
      k = 13;
    }
    const bool hasChild = item != nullptr && item->child != nullptr;
    const Submenu* parent = menu.open.size() >= 2 ? menu.open[menu.open.size() - 2] : nullptr;
    const bool parentVertical = parent != nullptr && !parent->Horizontal();
    const bool parentHorizontal = parent != nullptr && parent->Horizontal();
    enum class Action {
      kNone,
      kPrevious,
      kNext,
      kFirst,
      kLast,
      kOpen,
      kEnd,
      kClose,
      kClosePrevious,
      kCloseNext
    };
    Action action = Action::kNone;
    // Arrows along the submenu's direction step through its items. Arrows across it open a child
    // or close this submenu and step in the parent, and otherwise do nothing.
    switch (command) {
      case Command::kUp:
        action = !s.Horizontal()  ? Action::kPrevious
                 : hasChild       ? Action::kOpen
                 : parentVertical ? Action::kClosePrevious
                                  : Action::kNone;
        break;
      case Command::kDown:
        action = !s.Horizontal()  ? Action::kNext
                 : hasChild       ? Action::kOpen
                 : parentVertical ? Action::kCloseNext
                                  : Action::kNone;
        break;
      case Command::kLeft:
        // The horizontal parent is tested before the child: in a pull-down, Left and Right go to
        // the neighbouring pull-down even when the current item has a child of its own.
        action = s.Horizontal()     ? Action::kPrevious
                 : parentHorizontal ? Action::kClosePrevious
                 : hasChild         ? Action::kOpen
                                    : Action::kNone;
        break;
      case Command::kRight:
        action = s.Horizontal()     ? Action::kNext
                 : parentHorizontal ? Action::kCloseNext
                 : hasChild         ? Action::kOpen
                                    : Action::kNone;
        break;
      case Command::kFirst:
        action = Action::kFirst;
        break;
      case Command::kLast:
        action = Action::kLast;
        break;
      case Command::kChoose:
        action = hasChild ? Action::kOpen : Action::kEnd;
        break;
      case Command::kEscape:
        action = Action::kClose;
        break;
      default:
        break;
    }
    switch (action) {
      case Action::kNone:
        break;
      case Action::kPrevious:
      case Action::kNext:
        if (!s.items.empty())
          MoveTo(s, NextEnabled(s, s.current, action == Action::kNext ? 1 : -1));
        break;
      case Action::kFirst:
      case Action::kLast:
        MoveTo(s, EdgeEnabled(s, action == Action::kFirst));
        break;
      case Action::kOpen:
        PushAndDraw(menu, item->child);
        break;
      case Action::kEnd:
        end(k);
        break;
      case Action::kClose:
        // At the outermost level nothing is erased, and the current item's id is returned with the
        // key of Esc; the key value is what differs from a choice with Enter.
        if (menu.open.size() == 1) {
          end(k);
        } else {
          PopAndErase(menu);
          DrawItem(*menu.Current(), menu.Current()->current);
        }
        break;
      case Action::kClosePrevious:
      case Action::kCloseNext: {
        // The pull-down must come off before the parent moves and opens the next one, as its saved
        // copy shows the screen from before it was drawn. If the new parent item has no child, the
        // parent is left as the current submenu.
        PopAndErase(menu);
        Submenu& p = *menu.Current();
        MoveTo(p, NextEnabled(p, p.current, action == Action::kCloseNext ? 1 : -1));
        if (p.CurrentItem() != nullptr && p.CurrentItem()->child != nullptr) {
          PushAndDraw(menu, p.CurrentItem()->child);
        }
        break;
      }
    }
    // A failed screen copy during the action overrides whatever end() had stored.
    if (error_) {
      result = 0;
      key = 0;
      done = true;
    }
  }

  video.SetCursorShape(cursorShape);
  video.SetCursor(cursorRow, cursorCol);
  return result;
}

}  // namespace korvan
