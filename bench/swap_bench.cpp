// What a swap adds to running a child: the same trivial child run plainly, with the image
// swapped to EMS, and with it swapped to a disk file in a temporary directory.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/swap.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/program_exec.h"

namespace {

template <typename F>
double Microseconds(int rounds, F&& f) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
             .count() /
         rounds;
}

}  // namespace

int main() {
  using namespace korvan;
  std::string dir = (std::filesystem::temp_directory_path() / "korvan-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  constexpr int kRounds = 30;
  for (uint32_t emsKb : {1024u, 0u}) {
    HeadlessHost host;
    MachineConfig config;
    config.startDirectory = dir;
    config.emsKb = emsKb;
    config.printerSpooler = "none";
    Machine m(host, config);
    SwapFacility swap(m);
    double plain = Microseconds(kRounds, [&] { ExecProgram(m, "COMMAND.COM", "/c true"); });
    double swapped = Microseconds(kRounds, [&] {
      swap.PrepareSwap(m.memory.HeapTopLinear(), "KORVAN.SWP");
      swap.SwapExec("COMMAND.COM", "/c true");
      swap.ReleaseSwap();
    });
    std::printf("%s swap of %u bytes: child alone %.0f us, with the swap %.0f us (+%.0f us)\n",
                emsKb ? "EMS" : "disk", m.heap.Size(), plain, swapped, swapped - plain);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
