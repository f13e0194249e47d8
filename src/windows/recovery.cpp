// When recovery files are written and removed, and how they are offered back.
#include "windows/recovery.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "editor/editor_engine.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "platform/machine.h"
#include "ui/message_box.h"
#include "ui/standard_messages.h"
#include "ui/status_line.h"
#include "ui/ui.h"
#include "windows/ems_buffers.h"
#include "windows/recovery_file.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// A recovery file is the text of one buffer and a header: far less than this.
constexpr size_t kLargestRecoveryFile = 256 * 1024;
constexpr size_t kMessageWidth = 76;
constexpr int64_t kAbandonedWriteSeconds = 3600;

RecoveryStore& Store(WindowTable& t) {
  return t.machine.recovery;
}

// Pre: KORVAN.INI has been read (the first buffer's load comes after it).
RecoveryState& State(WindowTable& t) {
  RecoveryState& s = t.recovery;
  if (!s.started) {
    s.started = true;
    s.on = Store(t).Enabled() && t.ui.hostSettings.Flag("recovery files", true);
    s.self = RecoveryStore::Self();
    s.namePrefix = s.self.bootId.substr(0, 8) + "-" + std::to_string(s.self.pid) + "-" +
                   std::to_string(s.self.startTicks) + "-";
  }
  return s;
}

bool On(WindowTable& t) {
  return State(t).on;
}

std::string FileNameOf(WindowTable& t, int n) {
  return State(t).namePrefix + std::to_string(n) + ".rec";
}

// A buffer given a fresh NONAME name whose file was never written.
bool Unnamed(const std::string& dosName, const DosHostFile& file) {
  size_t cut = dosName.find_last_of("\\:");
  std::string_view last = std::string_view(dosName).substr(cut == std::string::npos ? 0 : cut + 1);
  if (!last.starts_with("NONAME.") || last.size() == 7) return false;
  return !file.seen &&
         std::all_of(last.begin() + 7, last.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LastPart(const std::string& text) {
  return text.size() <= kMessageWidth ? text : "..." + text.substr(text.size() - kMessageWidth + 3);
}

bool Pending(WindowTable& t, int n) {
  const ControlBlock& cb = *t.controlBlock[n];
  return cb.ModifiedFlag != 0 && cb.ChangeCount != State(t).windows[n].writtenCount;
}

void ReportWriteFailure(WindowTable& t) {
  RecoveryState& s = State(t);
  if (s.failureShown) return;
  s.failureShown = true;
  StatusRowNotice(t.ui, "Changes cannot be kept for recovery: state directory full or unwritable");
}

// Pre: window n is open and its text reachable.
bool Write(WindowTable& t, int n) {
  RecoveryState& s = State(t);
  ControlBlock& cb = *t.controlBlock[n];
  RecoveryRecord record;
  record.dosName = EngineFileName(cb);
  record.file = t.machine.dos.IdentifiedHostFile(cb.HostFileId);
  record.unnamed = Unnamed(record.dosName, record.file);
  record.kind = EngineFileKind(cb);
  record.writer = s.self;
  record.writtenAt = RecoveryStore::WallClockSeconds();
  record.text = EngineFileBytes(t.engine, cb);
  RecoveryState::Window& w = s.windows[n];
  // Tried or not, the next try waits for the next round of changes: a full disk is not asked
  // again at every key.
  w.writtenCount = cb.ChangeCount;
  if (record.file.path.empty() || !Store(t).Write(FileNameOf(t, n), EncodeRecovery(record))) {
    ReportWriteFailure(t);
    return false;
  }
  w.written = true;
  return true;
}

struct Found {
  std::string name;
  RecoveryDecode decode;
  RecoveryRecord record;
};

// The recovery files of other runs, read whole; foreign files are left out.
std::vector<Found> OtherRunsFiles(WindowTable& t) {
  std::vector<Found> found;
  const std::string& own = State(t).namePrefix;
  std::vector<uint8_t> bytes;
  for (const std::string& name : Store(t).List()) {
    if (name.starts_with(own)) continue;
    Found f{name, RecoveryDecode::kForeign, {}};
    if (!Store(t).Read(name, bytes, kLargestRecoveryFile)) continue;
    f.decode = bytes.size() > kLargestRecoveryFile ? RecoveryDecode::kForeign
                                                   : DecodeRecovery(bytes, f.record);
    if (f.decode != RecoveryDecode::kForeign) found.push_back(std::move(f));
  }
  // The latest changes are offered first.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.record.writtenAt > b.record.writtenAt;
  });
  return found;
}

void ReportDamaged(WindowTable& t, const Found& f) {
  ClearMessageText(t.ui);
  t.ui.messageText[1] = "Unsaved changes kept for";
  const std::string& named = f.record.dosName.empty() ? f.record.file.path : f.record.dosName;
  t.ui.messageText[2] = named.empty() ? "a file whose name cannot be read" : LastPart(named);
  t.ui.messageText[3] = "are damaged and were not loaded. The file is kept as";
  t.ui.messageText[4] = LastPart(Store(t).PathOf(f.name));
  MessageBox(t.ui, 2);
}

void ReportRunning(WindowTable& t, const Found& f, const std::string& name) {
  ClearMessageText(t.ui);
  t.ui.messageText[1] = LastPart(name);
  t.ui.messageText[2] = "is open in another Korvan (process " +
                        std::to_string(f.record.writer.pid) + ") with changes not yet saved.";
  t.ui.messageText[3] = "The file is read as it is on disk.";
  MessageBox(t.ui, 2);
}

// "Recover the changes?" for `f` about `title`; on N, whether to delete them. True for Y.
bool AskRecover(WindowTable& t, const Found& f, const std::string& title, bool changedOnDisk) {
  Ui& ui = t.ui;
  ClearMessageText(ui);
  int line = 1;
  ui.messageText[line++] = LastPart(title);
  ui.messageText[line++] = "has changes that were not saved, kept at " +
                           RecoveryStore::LocalTimeText(f.record.writtenAt) + ".";
  if (changedOnDisk) ui.messageText[line++] = "The file has been changed on disk since then.";
  ui.messageText[line] = "Recover the changes?";
  if (MessageBox(ui, 3)) return true;
  ClearMessageText(ui);
  ui.messageText[1] = "Delete the recovered changes?";
  ui.messageText[2] = "(N keeps them for a later start)";
  if (MessageBox(ui, 3)) Store(t).Remove(f.name);
  return false;
}

// The recovered text into window n's buffer, marked modified; its own recovery file is written
// at once, and only then is the old one removed. False when the text does not fit.
bool TakeRecovered(WindowTable& t, int n, const Found& f) {
  ControlBlock& cb = *t.controlBlock[n];
  if (EngineLoadBytes(cb, f.record.text, f.record.kind) != 0) {
    ReportFileTooLarge(t.ui);
    return false;
  }
  cb.CursorOffset = std::min(cb.CursorOffset, cb.TextLength);
  cb.BlockBeginOffset = std::min(cb.BlockBeginOffset, cb.TextLength);
  cb.BlockEndOffset = std::min(cb.BlockEndOffset, cb.TextLength);
  MarkModified(cb);
  State(t).windows[n].seenCount = cb.ChangeCount;
  if (Write(t, n)) Store(t).Remove(f.name);
  return true;
}

}  // namespace

void ConnectRecovery(WindowTable& t) {
  IdleProcedure before = std::move(t.statusCallback);
  t.statusCallback = [&t, before](uint16_t changed, uint16_t locks, bool awaitingKey) {
    if (before) before(changed, locks, awaitingKey);
    return RecoveryIdle(t, awaitingKey);
  };
}

int RecoveryIdle(WindowTable& t, bool awaitingKey) {
  if (!On(t)) return kIdleUntilInput;
  RecoveryState& s = State(t);
  const uint64_t now = t.machine.NowMs();
  if (uint64_t keys = t.machine.keyboard.KeysRead(); keys != s.keysRead) {
    s.keysRead = keys;
    s.lastKeyMs = now;
  }
  uint64_t nextDue = std::numeric_limits<uint64_t>::max();
  for (int n = 1; n <= kWindowCount; ++n) {
    if (!IsOpen(t, n)) continue;
    const ControlBlock& cb = *t.controlBlock[n];
    RecoveryState::Window& w = s.windows[n];
    if (cb.ChangeCount != w.seenCount) {
      w.seenCount = cb.ChangeCount;
      w.changedAtMs = now;
    }
    if (cb.ModifiedFlag == 0) {
      // Saved by a way that bypassed the window (Write to), or its text given up.
      if (w.written) ForgetRecovery(t, n);
      continue;
    }
    if (!Pending(t, n)) continue;
    // Written in a pause of the user's, so that the write never holds up a key.
    const uint64_t due = std::max(w.changedAtMs, s.lastKeyMs) + kRecoveryIdleMs;
    if (now >= due || cb.ChangeCount - w.writtenCount >= kRecoveryChanges) {
      if (awaitingKey && IsLive(t, n)) Write(t, n);
    } else {
      nextDue = std::min(nextDue, due);
    }
  }
  if (nextDue == std::numeric_limits<uint64_t>::max()) return kIdleUntilInput;
  return static_cast<int>(std::min<uint64_t>(nextDue - now, kRecoveryIdleMs));
}

void WritePendingRecovery(WindowTable& t, int n) {
  if (On(t) && IsOpen(t, n) && IsLive(t, n) && Pending(t, n)) Write(t, n);
}

void SettleRecoveryAtStop(WindowTable& t, size_t emergencySaves) {
  size_t modified = 0;
  for (int n = 1; n <= kWindowCount; ++n) {
    if (IsOpen(t, n) && t.controlBlock[n]->ModifiedFlag != 0) ++modified;
  }
  for (int n = 1; n <= kWindowCount; ++n) {
    if (emergencySaves >= modified) {
      ForgetRecovery(t, n);
    } else {
      WritePendingRecovery(t, n);
    }
  }
}

void ForgetRecovery(WindowTable& t, int n) {
  if (n < 1 || n > kWindowCount) return;
  RecoveryState::Window& w = State(t).windows[n];
  if (w.written) Store(t).Remove(FileNameOf(t, n));
  w = {};
  if (IsOpen(t, n)) w.seenCount = w.writtenCount = t.controlBlock[n]->ChangeCount;
}

void ForgetAllRecovery(WindowTable& t) {
  for (int n = 1; n <= kWindowCount; ++n) ForgetRecovery(t, n);
}

void OfferRecovery(WindowTable& t, int n) {
  if (!On(t) || !IsOpen(t, n)) return;
  ControlBlock& cb = *t.controlBlock[n];
  const DosHostFile file = t.machine.dos.IdentifiedHostFile(cb.HostFileId);
  const std::string name = EngineFileName(cb);
  if (file.path.empty() || Unnamed(name, file)) return;
  for (const Found& f : OtherRunsFiles(t)) {
    if (f.record.unnamed || f.record.file.path != file.path) continue;
    if (f.decode == RecoveryDecode::kDamaged) {
      ReportDamaged(t, f);
    } else if (RecoveryStore::Running(f.record.writer)) {
      ReportRunning(t, f, name);
    } else if (AskRecover(t, f, name, !f.record.file.SameAs(file)) && TakeRecovered(t, n, f)) {
      return;
    }
  }
}

void OfferUnnamedRecoveries(WindowTable& t) {
  if (!On(t)) return;
  Store(t).RemoveAbandonedWrites(kAbandonedWriteSeconds);
  for (const Found& f : OtherRunsFiles(t)) {
    if (f.decode == RecoveryDecode::kDamaged) {
      // One that names no file is reported here, at each start, until it is removed.
      if (f.record.unnamed || f.record.file.path.empty()) ReportDamaged(t, f);
      continue;
    }
    if (!f.record.unnamed || RecoveryStore::Running(f.record.writer)) continue;
    size_t cut = f.record.dosName.find_last_of("\\:");
    std::string title = "A new window (" + f.record.dosName.substr(cut + 1) + ")";
    if (!AskRecover(t, f, title, false)) continue;
    bool fresh = t.freshName;
    t.freshName = true;
    int previous = t.Current();
    uint8_t opened = OpenWindow(t, 0, kPromptFullScreen, true);
    t.freshName = fresh;
    if (opened != kOpenDone) {
      MakeCurrent(t, previous);
      RemapCurrent(t);
      ReportCannotComplete(t.ui);
      continue;
    }
    int n = t.Current();
    TakeRecovered(t, n, f);
    SaveWindowState(t, n);
  }
}

}  // namespace korvan
