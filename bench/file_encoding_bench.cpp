// Loading and saving the 60 KB Pascal source in each encoding a file can have: code page 437
// bytes, UTF-8 decoded into cells (accents in every comment), and UTF-8 kept as bytes (a
// character code page 437 lacks in one comment). The figures beside the byte file's are what
// the encodings cost.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "cpu_clock.h"
#include "editor/control_block.h"
#include "editor/editor_engine.h"
#include "editor/editor_state.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "pascal_source.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "temp_directory.h"

namespace korvan {
namespace {

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty string matches at every position and the loop would
// never end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct Round {
  double load = 0, save = 0;
};

// Returns the seconds of CPU for one load and one save, each averaged over the rounds. Throws when
// a step fails or the file is not taken for `expected`.
Round Measure(const std::string& dir, const std::string& bytes, uint8_t expected) {
  std::ofstream(dir + "/bench.pas", std::ios::binary) << bytes;
  MachineConfig config;
  config.startDirectory = dir;
  config.printerSpooler = "none";
  HeadlessHost host;
  Machine machine(host, config);
  EditorEngine engine(machine);
  ControlBlock cb;
  EngineInitArgs args;
  if (EngineInit(engine, cb, args) != 0) throw std::runtime_error("EngineInit");
  constexpr int kRounds = 200;
  Round r;
  double start = CpuSeconds();
  for (int i = 0; i < kRounds; ++i) {
    if (EngineLoad(engine, cb, "BENCH.PAS") != 0) throw std::runtime_error("EngineLoad");
  }
  r.load = (CpuSeconds() - start) / kRounds;
  // Without this check, a text taken for another encoding would be timed under the wrong name.
  if (StateOf(cb).fileEncoding != expected) throw std::runtime_error("encoding");
  // Runs between the two timed spans, so its cost counts in neither.
  EngineReset(cb);
  start = CpuSeconds();
  for (int i = 0; i < kRounds; ++i) {
    if (EngineSave(engine, cb, false) != 0) throw std::runtime_error("EngineSave");
  }
  r.save = (CpuSeconds() - start) / kRounds;
  std::ifstream in(dir + "/bench.pas", std::ios::binary);
  // Compares the whole file, so a character changed on its way through the buffer stops the bench.
  if (std::string(std::istreambuf_iterator<char>(in), {}) != bytes) {
    throw std::runtime_error("the file did not come back byte for byte");
  }
  EngineDone(engine, cb, false);
  return r;
}

}  // namespace
}  // namespace korvan

int main() {
  using namespace korvan;
  const std::string dir = NewBenchDirectory();
  const std::string source = PascalSource();
  // The literal is split after \xbc because the b and e of "ber" are hex digits and would be read
  // into the escape. Each replacement turns 21 bytes into 27, which decode to 25 characters.
  const std::string accents = Replaced(source, "keeps a running total",
                                       "h\xc3\xa4lt die Summe \xc3\xbc"
                                       "ber alles");
  // Built on the accented text, so the euro sign is the only difference between the two. The colon
  // in the pattern keeps "Step 10: " from matching.
  const std::string outside = Replaced(accents, "Step 1: ", "Step 1 \xe2\x82\xac: ");
  struct {
    const char* name;
    const std::string& bytes;
    uint8_t encoding;
  } files[] = {
      {"code page 437 bytes", source, kCp437Text},
      {"UTF-8 decoded into cells", accents, kUtf8Text},
      {"UTF-8 kept as bytes", outside, kUtf8BytesText},
  };
  int status = 0;
  try {
    // Stays zero until the code page 437 row is measured, so that row must come first; its own
    // differences print as +0.0.
    Round base;
    for (const auto& f : files) {
      Round r = Measure(dir, f.bytes, f.encoding);
      if (f.encoding == kCp437Text) base = r;
      std::printf("%-26s %6zu bytes: load %7.1f us CPU (%+6.1f), save %7.1f us CPU (%+6.1f)\n",
                  f.name, f.bytes.size(), r.load * 1e6, (r.load - base.load) * 1e6, r.save * 1e6,
                  (r.save - base.save) * 1e6);
    }
  } catch (const std::exception& e) {
    // Catching here lets the directory be removed after a failure too.
    std::fprintf(stderr, "file_encoding_bench: %s\n", e.what());
    status = 1;
  }
  std::filesystem::remove_all(dir);
  return status;
}
