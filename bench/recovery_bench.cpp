// The CPU a recovery file costs: a full 62 KB buffer (CR LF, and the same text as a Linux file)
// written to the state directory as the idle procedure writes it, through the text as it would
// be saved, the record and the whole-file replacement with its flushes. The time waited for the
// disk is not CPU and is reported apart.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "cpu_clock.h"
#include "editor/editor_engine.h"
#include "editor/engine_interface.h"
#include "pascal_source.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "temp_directory.h"
#include "ui/ui.h"
#include "windows/buffer_sizing.h"
#include "windows/recovery.h"
#include "windows/window_files.h"
#include "windows/window_indicators.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace korvan {
namespace {

// The Pascal source filled up to a few bytes short of the buffer's capacity of 62968.
std::string FullBuffer(bool lfOnly) {
  std::string text = PascalSource();
  while (text.size() < 62900) text += "{ filler line of the full buffer }\r\n";
  if (!lfOnly) return text;
  std::string lf;
  for (char c : text) {
    if (c != '\r') lf += c;
  }
  return lf;
}

void Measure(bool lfOnly) {
  std::string root = NewBenchDirectory();
  std::ofstream(root + "/prog.pas", std::ios::binary) << FullBuffer(lfOnly);
  HeadlessHost host;
  MachineConfig config;
  config.startDirectory = root;
  config.printerSpooler = "none";
  config.recoveryDirectory = root + "/state/korvan/recover";
  Machine machine(host, config);
  Settings settings;
  settings.LoadDefaults(true, false);
  Ui ui(machine, settings);
  UiInit(ui);
  EditorEngine engine(machine);
  WindowTable t(machine, settings, ui, engine);
  ResetWindowTable(t);
  ConnectWindowFiles(t);
  ConnectWindowIndicators(t);
  ConnectRecovery(t);
  StartWindowTable(t);
  SizeBuffersAtStartup(t);
  host.Type("prog.pas\r");
  if (OpenWindow(t, 0, kPromptMenu, true) != kOpenDone) {
    std::fprintf(stderr, "the file did not open\n");
    return;
  }
  ControlBlock& cb = CurrentControlBlock(t);
  constexpr int kRounds = 200;
  double cpu = 0;
  auto wallStart = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    MarkModified(cb);
    double before = CpuSeconds();
    WritePendingRecovery(t, t.Current());
    cpu += CpuSeconds() - before;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  size_t bytes = std::filesystem::file_size(
      config.recoveryDirectory + "/" +
      std::filesystem::directory_iterator(config.recoveryDirectory)->path().filename().string());
  std::printf("%s, %u text bytes, a %zu-byte recovery file: %.3f ms CPU, %.3f ms in all a write\n",
              lfOnly ? "Linux file" : "CR LF file", cb.TextLength, bytes, cpu * 1e3 / kRounds,
              wall * 1e3 / kRounds);
  ForgetAllRecovery(t);
  CloseWindowSilently(t, t.Current());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace korvan

int main() {
  korvan::Measure(false);
  korvan::Measure(true);
  return 0;
}
