// Messages, questions and prompts on the window's status row.
#include "editor/status_messages.h"

#include "editor/display.h"
#include "editor/key_input.h"
#include "editor/key_tables.h"
#include "platform/machine.h"

namespace korvan {
namespace {

// Prints messages and questions on the window's row 0 and reads the replies. Text goes through
// Put, which keeps no position of its own but reads and moves the hardware cursor, so
// ClearStatusRow has to home the cursor before a message starts. The prompt's echo and erasing
// rely on that same cursor. Keys come raw for a yes/no question, but as editor commands for a line
// of text, whose slots then edit the value.
constexpr uint8_t kCtrlR = 0x12;
constexpr uint8_t kCtrlU = 0x15;

// One character of window teletype output at the hardware cursor.
void Put(EditRun& run, uint8_t ch, uint8_t attr) {
  const EditorState& st = run.st;
  VideoMemory& video = run.machine.video;
  int left = ScreenColumn(st, 0), right = ScreenColumn(st, st.lastColumn);
  int top = ScreenRow(st, 0), bottom = ScreenRow(st, st.textRows);
  int row = video.CursorRow(), col = video.CursorCol();
  auto lineFeed = [&] {
    if (row < bottom) {
      ++row;
    } else {
      // On the bottom text row the whole window scrolls, row 0 included, and the cursor row stays.
      video.ScrollUp(top, left, bottom, right, 1, st.attributes[kNormalAttr]);
    }
  };
  switch (ch) {
    case 0x07:
      run.machine.Teletype(0x07);
      return;
    case 0x08:
      // Moves without erasing and stops at the window's left column; it does not go back up a row.
      if (col > left) --col;
      break;
    case kCR:
      col = left;
      break;
    case kLF:
      lineFeed();
      break;
    default:
      video.WriteCharAttr(ch, attr, 1);
      if (++col > right) {
        col = left;
        lineFeed();
      }
  }
  video.SetCursor(row, col);
}

}  // namespace

void ClearStatusRow(EditRun& run) {
  EditorState& st = run.st;
  VideoMemory& video = run.machine.video;
  video.Fill(ScreenRow(st, 0), ScreenColumn(st, 0), ScreenRow(st, 0),
             ScreenColumn(st, st.lastColumn), ' ', st.attributes[kNormalAttr]);
  video.SetCursor(ScreenRow(st, 0), ScreenColumn(st, 0));
  st.statusDrawn = false;
  st.echoWidth = 0;
}

void StatusWrite(EditRun& run, std::string_view text, TextAttribute attr) {
  uint8_t value = run.st.attributes[attr];
  for (char c : text) Put(run, static_cast<uint8_t>(c), value);
}

void Bell(EditRun& run) {
  run.machine.Teletype(0x07);
}

void ShowEndingMessage(EditRun& run, std::string_view message, TextAttribute attr) {
  // Output is forced on for the message and put back after Esc, so a caller that had it off finds
  // it off again.
  bool output = run.st.screenOutput;
  run.st.screenOutput = true;
  DrawPendingRows(run, false);
  ClearStatusRow(run);
  StatusWrite(run, message, attr);
  StatusWrite(run, ". Press <ESC>", attr);
  WaitForEsc(run);
  run.st.screenOutput = output;
}

// Returns only after Esc has been pressed, with the Flow value a command can pass straight on.
Flow FailWith(EditRun& run, std::string_view message) {
  ShowEndingMessage(run, message, kErrorAttr);
  return Flow::kAbandon;
}

// Unlike ShowEndingMessage, waits for no key; messageHeld records that the text is standing on the
// row.
void ShowWarning(EditRun& run, std::string_view message) {
  ClearStatusRow(run);
  StatusWrite(run, message, kErrorAttr);
  run.st.messageHeld = true;
}

uint8_t AskYesNo(EditRun& run, std::string_view question) {
  DrawPendingRows(run, false);
  ClearStatusRow(run);
  StatusWrite(run, question, kHighlightAttr);
  StatusWrite(run, " (Y/N)? ", kHighlightAttr);
  for (;;) {
    uint8_t key = ReadRawKey(run);
    if (key == 'y' || key == 'Y' || key == 'n' || key == 'N') {
      // Clearing bit 20h gives the capital: 'y' (79h) becomes 'Y' (59h), so callers compare with
      // capitals only.
      uint8_t answer = static_cast<uint8_t>(key & ~0x20);
      StatusWrite(run, std::string_view(reinterpret_cast<const char*>(&answer), 1), kHighlightAttr);
      return answer;
    }
  }
}

namespace {

// Must agree with ShowPromptChar, since EraseLastChar wipes this many cells: 12h shows as ^R, two
// cells.
int ShownWidth(uint8_t ch) {
  return ch < 0x20 ? 2 : 1;
}

void ShowPromptChar(EditRun& run, uint8_t ch) {
  uint8_t attr = run.st.attributes[kNormalAttr];
  if (ch < 0x20) {
    Put(run, '^', attr);
    Put(run, static_cast<uint8_t>(ch + 0x40), attr);
  } else {
    Put(run, ch, attr);
  }
}

void EraseLastChar(EditRun& run, PromptValue& value) {
  if (value.length == 0) return;
  // Only length shrinks; the byte stays in chars, which is what lets PromptLine bring it back.
  uint8_t ch = value.chars[--value.length];
  uint8_t attr = run.st.attributes[kNormalAttr];
  for (int i = ShownWidth(ch); i > 0; --i) {
    Put(run, 0x08, attr);
    Put(run, ' ', attr);
    Put(run, 0x08, attr);
  }
}

}  // namespace

Flow PromptLine(EditRun& run, std::string_view prompt, PromptValue value) {
  EditorState& st = run.st;
  DrawPendingRows(run, false);
  ClearStatusRow(run);
  StatusWrite(run, prompt, kHighlightAttr);
  StatusWrite(run, ": ", kHighlightAttr);
  // The previous value stays in chars beyond length, so that it can be brought back.
  uint8_t previous = value.length;
  for (int i = 0; i < value.length; ++i) ShowPromptChar(run, value.chars[i]);
  bool firstKey = true;
  auto append = [&](uint8_t ch) {
    if (value.length >= value.capacity) return;
    value.chars[value.length++] = ch;
    ShowPromptChar(run, ch);
  };
  for (;;) {
    st.screenOutput = false;
    Command command = ReadCommand(run);
    st.screenOutput = true;
    switch (command.kind) {
      case Command::kEndRun:
        return Flow::kEndRun;
      case Command::kCharacter:
        // A character typed first replaces the old value; after any other command it is added to
        // it.
        if (firstKey) {
          while (value.length > 0) EraseLastChar(run, value);
        }
        // Overwrites one old byte at a time: typing x over "abc" leaves "xbc" with length 1, and
        // slot 2 then gives "xb".
        append(command.value);
        break;
      case Command::kWideCharacter:
        Bell(run);  // a prompt's text is code page 437
        break;
      case Command::kIgnored:
        // Counts only as a sequence of its own, not as a later key of a longer one.
        if (st.sequenceLength == 1 && st.sequence[0] == kCtrlU) {
          return FailWith(run, "*** INTERRUPTED");
        }
        break;
      case Command::kSlot:
        switch (command.value) {
          case 0:
            // length may equal capacity here, so chars needs room for capacity + 1 bytes.
            value.chars[value.length] = 0;
            return Flow::kContinue;
          case 1:
          case 34:
          case 35:
            EraseLastChar(run, value);
            break;
          case 3:
            while (value.length > 0) EraseLastChar(run, value);
            break;
          case 2:
            if (value.length < previous) append(value.chars[value.length]);
            break;
          case 4:
            while (value.length < previous) append(value.chars[value.length]);
            break;
          case 62:
            // Read raw, so that a control character enters the value instead of running as a
            // command.
            if (uint8_t ch = ReadRawKey(run); ch == 0 && TakeWideCharacterScan(run)) {
              Bell(run);
            } else {
              append(ch);
            }
            break;
          default:
            if (st.sequence[0] == kCtrlR) {
              while (value.length < previous) append(value.chars[value.length]);
            }
        }
        break;
    }
    firstKey = false;
  }
}

}  // namespace korvan
