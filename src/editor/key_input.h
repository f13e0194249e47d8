// Where the engine's key bytes come from (the KeyQueue, then the keyboard through its hook
// chain) and ReadCommand, which matches them against the HostKeyList and the engine's tables.
#pragma once

#include <cstdint>

#include "editor/edit_run.h"

namespace korvan {

bool KeyWaiting(EditRun& run);
// The next key byte: the front of the KeyQueue, otherwise the keyboard.
uint8_t ReadKey(EditRun& run);
// The keyboard only, for the user's answers and for a key that interrupts work.
uint8_t ReadRawKey(EditRun& run);
// After a 0 was read: whether it began a character code page 437 lacks, whose scan code is then
// taken, so that it never reaches the text as a character of its own.
bool TakeWideCharacterScan(EditRun& run);
bool RawKeyWaiting(EditRun& run);
// Reads keyboard keys until Esc.
void WaitForEsc(EditRun& run);

struct Command {
  // kWideCharacter: a character code page 437 has no cell for, in the state's typedCodePoint.
  enum Kind : uint8_t { kCharacter, kSlot, kIgnored, kEndRun, kWideCharacter } kind = kIgnored;
  uint8_t value = 0;  // the character, or the slot
};
// Reads and decodes one command; kEndRun with run.exitCode set for a HostKeyList sequence.
Command ReadCommand(EditRun& run);

// The pending sequence at the start of the status row, when no key is waiting.
void EchoSequence(EditRun& run);
void EraseEcho(EditRun& run);

}  // namespace korvan
