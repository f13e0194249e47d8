// How long SwitchToWindow takes between two edit windows whose buffers are in EMS: saving the
// state of the one mapped, mapping the other's four pages and restoring its state.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "config/settings.h"
#include "editor/editor_engine.h"
#include "editor/engine_interface.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "ui/ui.h"
#include "windows/buffer_sizing.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

int main() {
  using namespace korvan;
  MachineConfig config;
  config.heapBytes = 64 * 1024;  // no conventional buffer fits: both go to EMS
  config.printerSpooler = "none";
  config.startDirectory = std::filesystem::temp_directory_path().string();
  HeadlessHost host;
  Machine machine(host, config);
  Settings settings;
  Ui ui(machine, settings);
  EditorEngine engine(machine);
  WindowTable t(machine, settings, ui, engine);
  UiInit(ui);
  ResetWindowTable(t);
  settings.LoadDefaults(true, true);
  StartWindowTable(t);
  t.loadIntoWindow = [&t](int n, uint8_t) {
    EngineReset(*t.controlBlock[n]);
    SaveWindowState(t, n);
    return kOpenDone;
  };
  SizeBuffersAtStartup(t);
  if (OpenWindow(t, 0, kPromptMenu, true) != kOpenDone ||
      OpenWindow(t, 0, kPromptMenu, true) != kOpenDone || !IsEmsWindow(t, 1) ||
      !IsEmsWindow(t, 2)) {
    std::puts("could not open two EMS windows");
    return 1;
  }
  constexpr int kSwitches = 1000;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSwitches; ++i) SwitchToWindow(t, i % 2 + 1);
  auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
  std::printf("switch between two EMS windows: %.2f us per switch (%d switches)\n",
              us.count() / kSwitches, kSwitches);
  return t.Current() == 2 ? 0 : 1;
}
