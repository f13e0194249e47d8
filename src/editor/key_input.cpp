// Key bytes from the KeyQueue and the keyboard, and the decoding of commands.
#include "editor/key_input.h"

#include <cstring>
#include <span>

#include "editor/display.h"
#include "editor/key_tables.h"
#include "platform/machine.h"

namespace korvan {
namespace {

// Hands the engine its key bytes one at a time and decodes them into commands. ReadKey empties the
// host's queue before it turns to ReadKeyboard, while the raw variants go past the queue. An
// extended key comes as two bytes, 0 and then its scan code, which waits in the state's
// pendingScan between the two calls; whoever reads a 0 must therefore fetch the scan code too.
// ReadCommand gathers bytes in the state's sequence until a table matches in full or nothing can
// match, and shows an unfinished sequence on the status row meanwhile.
constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kLockBits = kScrollLockFlag | kNumLockFlag | kCapsLockFlag;

// The waiting check of the keyboard: also reads the lock state and calls the idle procedure,
// which gives `idleWait`, the longest wait before it is called again.
bool KeyboardWaiting(EditRun& run, bool beforeWait = false, int* idleWait = nullptr) {
  EditorState& st = run.st;
  // The rest of a stroke already read counts as waiting; this way out skips both the lock state
  // and the idle procedure.
  if (st.pendingScan != kNoPendingScan || st.strokeHeld) return true;
  KeyboardService& keyboard = run.machine.keyboard;
  bool waiting = keyboard.CheckKey().has_value();
  uint8_t locks = keyboard.Flags() & kLockBits;
  uint16_t changed = locks != st.lockState ? 1 : 0;
  st.lockState = locks;
  if (run.cb.IdleProc != nullptr && *run.cb.IdleProc) {
    // True only for the blocking wait in ReadKeyboard with neither a key nor a pointer event at
    // hand; a mere poll passes false.
    bool awaiting = beforeWait && !waiting && !keyboard.PointerWaiting();
    int wait = (*run.cb.IdleProc)(changed, locks, awaiting);
    if (idleWait != nullptr) *idleWait = wait;
  }
  return waiting;
}

uint8_t ReadKeyboard(EditRun& run) {
  EditorState& st = run.st;
  // The idle procedure runs whenever the engine's wait ends: at input (a lock key too) or at the
  // time the procedure asked for, so nothing wakes the program while nothing happens.
  if (run.cb.IdleProc != nullptr) {
    KeyboardService& keyboard = run.machine.keyboard;
    int wait = kIdleUntilInput;
    // Each pass calls the idle procedure afresh, so `wait` is renewed before every sleep. A
    // pointer event ends the loop too, and ReadKey below then deals with it.
    while (!KeyboardWaiting(run, true, &wait) && !keyboard.PointerWaiting()) {
      keyboard.AwaitInput(wait);
    }
  }
  // The second half of an extended key goes out before any new stroke; keyPasted keeps the value
  // its first half set.
  if (st.pendingScan != kNoPendingScan) {
    uint8_t scan = st.pendingScan;
    st.pendingScan = kNoPendingScan;
    return scan;
  }
  KeyStroke key = st.strokeHeld ? st.heldStroke : run.machine.keyboard.ReadKey();
  st.keyPasted = st.strokeHeld ? st.heldStrokePasted : run.machine.keyboard.LastReadPasted();
  st.strokeHeld = false;
  // A stroke of 0 must not go out as 0, which would announce a scan code that never follows.
  if (key == 0) return 0x03;  // Ctrl-Break
  if (key == kWideCharKey) st.typedCodePoint = run.machine.keyboard.LastReadText();
  if (CharCode(key) != 0) return CharCode(key);
  // Character Left, for example, gives 0 now and 4Bh on the next call.
  st.pendingScan = ScanCode(key);
  return 0;
}

}  // namespace

bool KeyWaiting(EditRun& run) {
  if (run.cb.KeyQueueRef != nullptr && run.cb.KeyQueueRef[0] != 0) return true;
  return KeyboardWaiting(run);
}

uint8_t ReadKey(EditRun& run) {
  uint8_t* queue = run.cb.KeyQueueRef;
  // A 0 at the front means an empty queue, so the 0 that begins an extended key cannot be passed
  // through it.
  if (queue != nullptr && queue[0] != 0) {
    uint8_t key = queue[0];
    run.st.keyPasted = false;
    std::memmove(queue, queue + 1, kKeyQueueBytes - 1);
    // Clearing the last byte after the shift keeps the queue ended by a 0 even when it was full.
    queue[kKeyQueueBytes - 1] = 0;
    return key;
  }
  return ReadKeyboard(run);
}

uint8_t ReadRawKey(EditRun& run) {
  return ReadKeyboard(run);
}

bool TakeWideCharacterScan(EditRun& run) {
  if (run.st.pendingScan != ScanCode(kWideCharKey)) return false;
  run.st.pendingScan = kNoPendingScan;
  return true;
}

bool RawKeyWaiting(EditRun& run) {
  return KeyboardWaiting(run);
}

void WaitForEsc(EditRun& run) {
  for (;;) {
    uint8_t key = ReadRawKey(run);
    // The scan code must be read here, or an extended key with scan code 1Bh would pass for Esc.
    if (key == 0) {
      ReadRawKey(run);  // the scan code of an extended key
    } else if (key == kEsc) {
      return;
    }
  }
}

void EchoSequence(EditRun& run) {
  EditorState& st = run.st;
  if (!st.screenOutput) return;
  VideoMemory& video = run.machine.video;
  uint8_t attr = st.attributes[kNormalAttr];
  int col = 0;
  // Each key takes two columns, and the loop stops before a pair that would not fit.
  for (int i = 0; i < st.sequenceLength && col + 1 <= st.lastColumn; ++i, col += 2) {
    uint8_t key = st.sequence[i];
    Cell* out = &video.At(ScreenRow(st, 0), ScreenColumn(st, col));
    if (key < 0x20) {
      out[0] = Cell{'^', attr};
      // 0Bh shows as ^K, since 0Bh + 40h is the letter K.
      out[1] = Cell{static_cast<uint8_t>(key + 0x40), attr};
    } else {
      out[0] = Cell{key, attr};
    }
  }
  st.echoWidth = static_cast<uint8_t>(col);
  video.SetCursor(ScreenRow(st, 0), ScreenColumn(st, col));
}

void EraseEcho(EditRun& run) {
  EditorState& st = run.st;
  if (st.echoWidth == 0) return;
  run.machine.video.Fill(ScreenRow(st, 0), ScreenColumn(st, 0), ScreenRow(st, 0),
                         ScreenColumn(st, st.echoWidth - 1), ' ', st.attributes[kHighlightAttr]);
  st.echoWidth = 0;
}

Command ReadCommand(EditRun& run) {
  EditorState& st = run.st;
  uint8_t key = ReadKey(run);
  st.sequenceLength = 1;
  st.sequence[0] = key;
  if (key >= 0x20 && key <= 0x7E) return {Command::kCharacter, key};
  // Order is precedence: the loop below stops at the first table with any match, so even a prefix
  // in the host's list hides a full match in the engine's tables.
  const uint8_t* tables[] = {run.cb.HostKeysRef, run.keys.special.data(), run.keys.control.data()};
  for (;;) {
    std::span<const uint8_t> typed(st.sequence.data(), st.sequenceLength);
    KeyMatchResult match;
    int which = 0;
    for (; which < 3; ++which) {
      if (tables[which] == nullptr) continue;
      match = MatchKeys(tables[which], typed);
      if (match.kind != KeyMatch::kNone) break;
    }
    if (match.kind == KeyMatch::kFull) {
      if (which == 0) {
        run.exitCode = match.slot;
        return {Command::kEndRun, match.slot};
      }
      // With the default tables and no host sequence in the way, Ctrl-K is a prefix, and B after
      // it is compared as 02h, which selects slot 35.
      return {Command::kSlot, run.keys.commandOfSlot[match.slot]};
    }
    if (match.kind == KeyMatch::kNone || st.sequenceLength == st.sequence.size()) {
      // A first byte of 7Fh or above that no table completes is text; bytes read after it are
      // dropped.
      if (st.sequence[0] >= 0x20) return {Command::kCharacter, st.sequence[0]};
      if (st.sequenceLength == 2 && st.sequence[0] == 0 &&
          st.sequence[1] == ScanCode(kWideCharKey)) {
        return {Command::kWideCharacter, 0};
      }
      // Such a character after a command's first key ends the sequence whole, as any other key.
      if (st.sequence[st.sequenceLength - 1] == 0) TakeWideCharacterScan(run);
      return {Command::kIgnored, 0};
    }
    // The echo appears only when the user pauses within a sequence; one typed ahead or queued runs
    // without it.
    if (!KeyWaiting(run)) EchoSequence(run);
    st.sequence[st.sequenceLength++] = ReadKey(run);
  }
}

}  // namespace korvan
