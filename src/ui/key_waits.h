// The error sound and the waits for Esc, for any key and for a yes or no.
#pragma once

namespace korvan {

struct Ui;

void Beep(Ui& ui);
void WaitForEsc(Ui& ui);
void WaitForKey(Ui& ui);
// True for Y, false for N (either case); every other key, Esc included, is no answer.
bool WaitForYesNo(Ui& ui);
void FlushKeyboard(Ui& ui);

}  // namespace korvan
