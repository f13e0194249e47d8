// A headless machine with the user-interface services and the window table started, the
// buffers sized, and a file layer that loads the names a test lines up.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "editor/editor_engine.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "platform/dos_test_fixture.h"
#include "platform/exit_steps.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "ui/ui.h"
#include "windows/buffer_sizing.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan::testing {

inline constexpr KeyStroke kEscKey = 0x011B;

// Heap for exactly two conventional buffers beside the working memory, and EMS for two more.
inline constexpr uint32_t kTwoBufferHeap = 2 * kDosBufferCost + 16384 + 4096;
inline constexpr uint32_t kTwoBufferEmsKb = 2 * 64;

// The exit code `run` ends the program with, or -1 when it returns.
template <typename F>
int ExitCodeOf(F run) {
  try {
    run();
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

class WindowRig {
 public:
  explicit WindowRig(uint32_t heapBytes = kTwoBufferHeap, uint32_t emsKb = kTwoBufferEmsKb,
                     bool sizeBuffers = true) {
    MachineConfig config = TestConfig(drive, emsKb);
    config.heapBytes = heapBytes;
    machine = std::make_unique<Machine>(host, config);
    ui = std::make_unique<Ui>(*machine, settings);
    engine = std::make_unique<EditorEngine>(*machine);
    t = std::make_unique<WindowTable>(*machine, settings, *ui, *engine);
    UiInit(*ui);
    ResetWindowTable(*t);
    settings.LoadDefaults(true, true);
    StartWindowTable(*t);
    t->loadIntoWindow = [this](int n, uint8_t placement) { return Load(n, placement); };
    t->applySaveOption = [this] {
      saveOptionWindows += std::to_string(t->Current());
      return true;
    };
    if (sizeBuffers) SizeBuffersAtStartup(*t);
  }

  // Opens the next window on `name` (a new file when it does not exist), made current.
  uint8_t Open(const std::string& name) {
    files.push_back(name);
    return OpenWindow(*t, 0, kPromptMenu, true);
  }

  // Opens `count` windows on A1.PAS, A2.PAS ... and returns the buffer kinds they got ("-" for
  // a refusal, whose notice takes a key the test gives).
  std::string OpenMany(int count) {
    std::string kinds;
    for (int i = 1; i <= count; ++i) {
      uint8_t result = Open("A" + std::to_string(i) + ".PAS");
      kinds += result == kOpenDone ? std::to_string(t->Window(t->Current()).BufferKind()) : "-";
    }
    return kinds;
  }

  // The lines of the last box above its separator, trimmed, joined by "|".
  std::string Message() const {
    std::string out;
    for (int i = 1; i <= 19; ++i) {
      std::string line = ui->messageText[static_cast<size_t>(i)];
      line.erase(0, line.find_first_not_of(' '));
      line.erase(line.find_last_not_of(' ') + 1);
      if (line.starts_with('\xC4')) break;
      if (line.empty()) continue;
      out += (out.empty() ? "" : "|") + line;
    }
    return out;
  }

  // The text of window n's buffer, with "^" at the cursor.
  std::string Text(int n) const {
    const ControlBlock& cb = *t->controlBlock[static_cast<size_t>(n)];
    std::string text(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
    text.insert(std::min<size_t>(cb.CursorOffset, text.size()), "^");
    return text;
  }

  // Types into the current window and ends the edit run with the done command.
  void Edit(std::string_view keys) {
    EngineEdit(*engine, CurrentControlBlock(*t), std::string(keys) + "\x0b\x04");
  }

  TempDrive drive;
  HeadlessHost host;
  std::unique_ptr<Machine> machine;
  Settings settings;
  std::unique_ptr<Ui> ui;
  std::unique_ptr<EditorEngine> engine;
  std::unique_ptr<WindowTable> t;
  // The names the file layer loads next; none left, or an empty one, is a cancelled choice.
  std::deque<std::string> files;
  std::string saveOptionWindows;  // the windows ApplySaveOption was asked for, in order
  bool lastLoadFresh = false;

 private:
  uint8_t Load(int n, uint8_t) {
    lastLoadFresh = t->freshName;
    std::string name = t->freshName ? "NONAME.1" : "";
    if (name.empty() && !files.empty()) {
      name = files.front();
      files.pop_front();
    }
    if (name.empty()) return kOpenCancelled;
    ControlBlock& cb = *t->controlBlock[static_cast<size_t>(n)];
    if (EngineLoad(*engine, cb, name) == 2) return kOpenFailed;
    EngineReset(cb);
    ResetWindowState(*t, n);
    SaveWindowState(*t, n);
    return kOpenDone;
  }
};

}  // namespace korvan::testing
