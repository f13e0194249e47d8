// The window and buffer table: the 21 EditWindow records in the Settings image, the control
// block and EMS handle of each open window, the counts and buffer limits, and the operations
// that hand a window's state to the engine and back, create and destroy buffers and lay the
// windows out on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "config/settings.h"
#include "editor/control_block.h"
#include "editor/undo_history.h"
#include "windows/buffer_sizing.h"
#include "windows/recovery.h"

namespace korvan {

class EditorEngine;
class Machine;
struct Ui;

// Every buffer's capacity, and what one conventional buffer counts for when buffers are sized
// (the capacity and the 450 bytes of heap the engine keeps free).
inline constexpr uint16_t kBufferSize = 65504;
inline constexpr uint32_t kDosBufferCost = 65954;
inline constexpr uint16_t kNoEmsHandle = 0xFFFF;

// Where the file-name prompt of a window being opened or loaded goes.
inline constexpr uint8_t kPromptFullScreen = 2;  // F4/F3 from a full-screen window, start-up
inline constexpr uint8_t kPromptMenu = 4;
inline constexpr uint8_t kPromptHalfWindow = 14;

// OpenWindow and LoadIntoWindow results.
inline constexpr uint8_t kOpenFailed = 0;
inline constexpr uint8_t kOpenDone = 1;
inline constexpr uint8_t kOpenCancelled = 2;

struct WindowTable {
  WindowTable(Machine& pc, Settings& image, Ui& services, EditorEngine& editor)
      : machine(pc), settings(image), ui(services), engine(editor) {
    emsHandle.fill(kNoEmsHandle);
  }
  WindowTable(const WindowTable&) = delete;
  WindowTable& operator=(const WindowTable&) = delete;

  EditWindow Window(int n) { return settings.Window(n); }
  ConstEditWindow Window(int n) const { return std::as_const(settings).Window(n); }
  int Current() const { return settings.CurrentWindow(); }

  Machine& machine;
  Settings& settings;
  Ui& ui;
  EditorEngine& engine;

  // By window number 1 to 21 (index 0 unused). A window is open exactly when it has a control
  // block; the block itself is a heap block.
  std::array<ControlBlock*, kWindowCount + 1> controlBlock{};
  std::array<uint16_t, kWindowCount + 1> emsHandle{};
  // Each open window's undo history, in host memory, handed to the engine with its buffer.
  std::array<UndoHistory, kWindowCount + 1> undoHistory;
  uint8_t mappedEmsWindow = 0;  // MappedEmsWindow: 0 before the first EMS mapping
  uint8_t dosBuffersOpen = 0;
  uint8_t emsBuffersOpen = 0;
  uint8_t buffersOpen = 0;  // always the sum of the two above
  BufferSizing sizing;

  // The full-screen window Redraw drew behind a half window (0 none), and the screen row of the
  // current window's top line; the status indicators write there.
  int backgroundWindow = 0;
  int indicatorRow = 1;

  // While the start-up windows are opened: prompts go to row 2, shortages are not reported.
  bool startingUp = false;
  // LoadIntoWindow takes a fresh NONAME name without asking (the start-up fallback).
  bool freshName = false;
  // LoadIntoWindow takes this full name without asking, and asks only before creating it (a
  // file named on the command line).
  std::string givenName;
  // The number of the last fresh NONAME name handed out; it only grows during a run.
  uint16_t nonameCounter = 0;

  // The WindowList mapping from list line (1 to 21) to window number, 0 for none.
  std::array<uint8_t, kWindowCount + 1> listWindow{};

  // What the file layer and the status indicators give the table; set once at start-up
  // (t.loadIntoWindow = [&t](int n, uint8_t p) { return LoadIntoWindow(t, n, p); } and so on).
  // loadIntoWindow: LoadIntoWindow (window, placement) → kOpenDone, kOpenCancelled or
  // kOpenFailed, for a window whose buffer was just created.
  std::function<uint8_t(int window, uint8_t placement)> loadIntoWindow;
  // applySaveOption: ApplySaveOption on the current window when its buffer is modified; false
  // when the buffer must be kept (its save was asked for and not done).
  std::function<bool()> applySaveOption;
  // The idle procedure each buffer is created with (the status indicators and the recovery
  // files' schedule), and the refresh that ends a redraw.
  IdleProcedure statusCallback;
  std::function<void()> refreshIndicators;
  RecoveryState recovery;
};

// Program start: no buffers, every record's BufferKind 0, counts 0, window 1 current.
void ResetWindowTable(WindowTable& t);
// Window 1 full screen and visible (its place in the start-up sequence).
void StartWindowTable(WindowTable& t);

bool IsOpen(const WindowTable& t, int n);
bool IsEmsWindow(const WindowTable& t, int n);
// A conventional buffer, or the EMS window whose pages are in the frame: its engine state is
// reachable.
bool IsLive(const WindowTable& t, int n);
// Pre: the current window is open.
ControlBlock& CurrentControlBlock(WindowTable& t);
// Where an editor key's file-name prompt goes: below the top line of a half window.
uint8_t KeyPromptPlacement(const WindowTable& t);
// CurrentWindow := n, and the status tag follows (number, EMS or DOS).
void MakeCurrent(WindowTable& t, int n);

// Queries; they walk cyclically starting after the current window. Pre: what they look for
// exists.
int FirstFreeWindow(const WindowTable& t);  // lowest number without a buffer, 0 when none
int NextOpenWindow(const WindowTable& t);
int PreviousOpenWindow(const WindowTable& t);
int NextVisibleWindow(const WindowTable& t);
int PreviousVisibleWindow(const WindowTable& t);
int OpenWindowCount(const WindowTable& t);
int VisibleWindowCount(const WindowTable& t);
int FullScreenWindowCount(const WindowTable& t);
int VisibleFullScreenWindowCount(const WindowTable& t);

// State transfer between window n's record and its control block (nothing for a closed
// window).
void SaveWindowState(WindowTable& t, int n);
void RestoreWindowState(WindowTable& t, int n);
void ResetWindowState(WindowTable& t, int n);
// Window n's TextColors to its engine (its drawing set only while its state is reachable).
void HandTextColorsToEngine(WindowTable& t, int n);

// Window n's control block and engine state; an EMS buffer lives in the page frame (its pages
// must be mapped). False when the heap has no room for either.
bool CreateBuffer(WindowTable& t, int n, bool ems);
void DestroyBuffer(WindowTable& t, int n);

// The current window is made visible and full screen when no open window is both.
void EnsureFullScreenWindow(WindowTable& t);
// The current window to full screen, or to a half window from SplitRow.
void Zoom(WindowTable& t);
void Unzoom(WindowTable& t);
// Draws the background window behind a half window, then (when asked) the current window,
// and refreshes the status indicators.
void Redraw(WindowTable& t, bool drawCurrent);
// Hands the records' rectangles to the engine after the screen height changed.
void ApplyWindowRects(WindowTable& t);
// The six engine commands whose keys the host takes run only from the host's queued bytes.
void PatchEngineCommands(WindowTable& t);
// Before the configuration is written: the live windows' state into their records and
// WindowsToReopen := BuffersOpen.
void PrepareWindowsForSave(WindowTable& t);

}  // namespace korvan
