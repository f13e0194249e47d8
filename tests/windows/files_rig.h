// A headless machine whose drive C: is a temporary directory, with the window table, the file
// layer and the indicators joined as the program joins them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "editor/editor_engine.h"
#include "editor/engine_interface.h"
#include "platform/dos_test_fixture.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "ui/ui.h"
#include "windows/buffer_sizing.h"
#include "windows/ems_buffers.h"
#include "windows/window_files.h"
#include "windows/window_indicators.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan::testing {

// Room for about one conventional buffer beside the working memory: later windows go to EMS.
inline constexpr uint32_t kOneBufferHeap = 65954 + 16384 + 24000;

struct FilesRig {
  // `tweak` changes the machine's configuration further.
  explicit FilesRig(uint32_t heapBytes = kDefaultHeapBytes, uint32_t emsKb = 1024,
                    const std::function<void(MachineConfig&)>& tweak = nullptr)
      : machine(host, Config(drive, heapBytes, emsKb, tweak)) {
    UiInit(ui);
    settings.LoadDefaults(true, false);
    ResetWindowTable(t);
    ConnectWindowFiles(t);
    ConnectWindowIndicators(t);
    StartWindowTable(t);
    SizeBuffersAtStartup(t);
  }
  ~FilesRig() {
    for (int n = 1; n <= kWindowCount; ++n) {
      if (IsOpen(t, n)) CloseWindowSilently(t, n);
    }
  }
  static MachineConfig Config(const TempDrive& drive, uint32_t heapBytes, uint32_t emsKb,
                              const std::function<void(MachineConfig&)>& tweak) {
    MachineConfig c = TestConfig(drive, emsKb);
    c.heapBytes = heapBytes;
    if (tweak) tweak(c);
    return c;
  }

  // Opens the lowest free window on `name` (typed at the file-name prompt), made current; a
  // new file is agreed to.
  int Open(std::string_view name, bool newFile = false) {
    host.Type(std::string(name) + (newFile ? "\ry" : "\r"));
    EXPECT_EQ(OpenWindow(t, 0, kPromptMenu, true), kOpenDone) << name;
    return t.Current();
  }
  ControlBlock& Cb(int n) { return *t.controlBlock[n]; }
  // Window n's text; its pages are mapped first when it lives in EMS.
  std::string Text(int n) {
    if (IsEmsWindow(t, n)) {
      EXPECT_TRUE(MapEmsBuffer(t, n, false));
    }
    return std::string(reinterpret_cast<const char*>(Cb(n).TextRef), Cb(n).TextLength);
  }
  // An edit run on the current window with the queued keys, ended by the done command.
  void Edit(std::string_view keys) {
    EngineEdit(engine, CurrentControlBlock(t), std::string(keys) + "\x0b\x04");
  }
  bool Shows(std::string_view text) const {
    return machine.video.ScreenText().find(text) != std::string::npos;
  }

  TempDrive drive;
  HeadlessHost host;
  Machine machine;
  Settings settings;
  Ui ui{machine, settings};
  EditorEngine engine{machine};
  WindowTable t{machine, settings, ui, engine};
};

}  // namespace korvan::testing
