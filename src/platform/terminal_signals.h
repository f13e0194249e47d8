// Signals while the program holds the terminal: crash signals and SIGQUIT put the terminal back
// at once (async-signal-safe) and end the process; every other signal that would end it
// (SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGPIPE, SIGALRM, the real-time ones ...), a resize and a
// resume after a stop are noted for the host, which a byte on a wake-up pipe brings out of poll.
// SIGXFSZ is ignored, so that a write past a file size limit fails instead.
// Signal handlers can reach nothing else, so this file keeps the process's one copy of what
// restoring the terminal takes.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string_view>

namespace korvan::terminal_signals {

// Installs the handlers. `original` and `restoreBytes` put the terminal back. Returns the read
// end of the wake-up pipe, or -1 when it cannot be made (signals are then handled all the same,
// but a waiting poll notices them only at its timeout).
// Pre: not armed.
int Arm(int inFd, int outFd, const termios& original, std::string_view restoreBytes) noexcept;
// Replaces the bytes that take the terminal's modes off (the modes change after the probe).
void SetRestoreBytes(std::string_view restoreBytes) noexcept;
// Puts the previous handlers back and closes the pipe.
void Disarm() noexcept;
bool Armed() noexcept;

// What the handlers noted; resize and resume are cleared as they are taken.
// The first signal that asked the program to stop, 0 for none; later ones are not noted.
int StopSignal() noexcept;
// Makes every signal that would end the process wait from now on: the program is writing its
// unsaved work on its way out. They wait past Disarm, up to the exit; a later Arm drops them.
void HoldSignals() noexcept;
// The process group of the child running in its own session (0: none), which a crash ends
// with the program.
void SetChildGroup(pid_t group) noexcept;
bool TakeResize() noexcept;
bool TakeResume() noexcept;
void DrainWakePipe() noexcept;

// Writes the restore bytes and sets the original terminal modes; async-signal-safe.
void RestoreTerminal() noexcept;

// Run once by a crash signal after the terminal is back and before the process ends, with the
// signal number. It runs inside the signal handler, so it is best effort: a second crash inside
// it, or more than kCrashHookSeconds in it (a lock the crash left held), ends the process as the
// signal would have. Null for none; Disarm clears it.
using CrashHook = void (*)(void* context, int signal);
inline constexpr unsigned kCrashHookSeconds = 10;
void SetCrashHook(CrashHook hook, void* context) noexcept;

}  // namespace korvan::terminal_signals
