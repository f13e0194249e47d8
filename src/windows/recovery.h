// Recovery after an end the program cannot see coming (SIGKILL, the out-of-memory killer, a
// power cut): each modified buffer's text is kept in a recovery file of the user's private state
// directory, written once the editor has waited 4 seconds without a key or after 200 changes,
// and offered back when its file is opened again after the process that wrote it has gone.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/settings.h"
#include "platform/recovery_store.h"

namespace korvan {

struct WindowTable;

inline constexpr uint64_t kRecoveryIdleMs = 4000;
inline constexpr uint32_t kRecoveryChanges = 200;

// What the windows' recovery files stand at; part of the window table.
struct RecoveryState {
  struct Window {
    bool written = false;       // its file is in the store
    uint32_t seenCount = 0;     // the buffer's ChangeCount when last looked at
    uint32_t writtenCount = 0;  // and when its recovery file was last written (or tried)
    uint64_t changedAtMs = 0;   // when a change was last seen
  };
  bool started = false;
  bool on = false;         // a state directory, and not turned off in KORVAN.INI
  uint64_t keysRead = 0;   // the keyboard's count when last looked at
  uint64_t lastKeyMs = 0;  // when it was seen to grow
  ProcessIdentity self;
  std::string namePrefix;  // of this run's recovery files
  std::array<Window, kWindowCount + 1> windows{};
  bool failureShown = false;  // a failed write is told once a run
};

// Joins the schedule to the idle procedure every buffer is created with.
void ConnectRecovery(WindowTable& t);
// The idle procedure's part: writes what is due (only when `awaitingKey`), removes the files of
// buffers no longer modified, and gives the time until the next write falls due
// (kIdleUntilInput when none will).
int RecoveryIdle(WindowTable& t, bool awaitingKey);
// Writes window n's recovery file now when the buffer has changes not yet in it (a buffer leaving
// the EMS frame, whose text the idle procedure cannot reach).
void WritePendingRecovery(WindowTable& t, int n);
// The program is stopped from outside after `emergencySaves` buffers were written beside their
// files: when that is every modified buffer, the emergency saves hold the changes and the
// recovery files go; otherwise they are brought up to date, to be offered at the next start.
void SettleRecoveryAtStop(WindowTable& t, size_t emergencySaves);
// The window's buffer is saved, loaded anew or closed: its recovery file goes.
void ForgetRecovery(WindowTable& t, int n);
// A normal end of the program: every recovery file of the run goes.
void ForgetAllRecovery(WindowTable& t);

// After window n's buffer was loaded from its file (and reset): a recovery file of that file
// written by a process that has gone is offered ("Recover the changes?"); one of a process that
// still runs is reported. Damaged ones naming the file are reported and kept.
void OfferRecovery(WindowTable& t, int n);
// At start-up: the unnamed buffers' recovery files of processes that have gone are offered, each
// in a new NONAME window; what killed writes left is cleared away.
void OfferUnnamedRecoveries(WindowTable& t);

}  // namespace korvan
