// The editor engine on a 60 KB Pascal source: typing in the middle of lines, mixed movement, a
// global replace, loading and saving. Keys arrive one at a time, each after the engine has
// drawn everything and waits, as when a person types; every frame goes through the terminal
// writer, so the bytes counted are what a terminal would get. Then PgDn through a file of long
// comments. With --syntax, both files are shown in syntax colours.
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cpu_clock.h"
#include "editor/control_block.h"
#include "editor/editor_engine.h"
#include "editor/engine_files.h"
#include "editor/engine_interface.h"
#include "editor/undo_history.h"
#include "pascal_source.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/terminal_writer.h"

namespace korvan {
namespace {

// The bench never waits, so the time of each key is its CPU time; this clock costs far less to
// read than the CPU-time clock, which would weigh on a few microseconds a key.
double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

enum Kind { kSetup, kTyping, kReturnToMiddle, kMovement, kPrompt, kReplace, kPageDown, kKinds };

struct Figures {
  int keys = 0;
  double cpu = 0, frameCpu = 0;
  size_t bytes = 0;
};

// A host that hands over the next key only when the engine waits for one, and sends every frame
// through a terminal writer. The time and bytes up to the next wait are the key's.
class BenchHost : public Host {
 public:
  BenchHost() {
    writer_.SetTerminalColumns(VideoMemory::kColumns);
    writer_.SetFeatures({true, true});  // as xterm, tmux and the Linux console have them
  }
  void Key(KeyStroke key, Kind kind) { keys_.push_back({key, kind}); }
  void Type(std::string_view text, Kind kind) {
    for (char c : text) Key(KeyForChar(c), kind);
  }
  const Figures& Of(Kind kind) const { return figures_[kind]; }
  void Reset() { figures_ = {}; }

  void Present(VideoMemory& video) override {
    double start = Seconds();
    out_.clear();
    writer_.Frame(video, out_);
    video.ClearDirty();
    figures_[current_].bytes += out_.size();
    figures_[current_].frameCpu += Seconds() - start;
  }
  void PollInput(KeyboardService& keyboard, int timeoutMs) override {
    if (timeoutMs >= 0) return;  // the next key has not come yet
    double now = Seconds();
    figures_[current_].cpu += now - since_;
    if (keys_.empty()) throw std::runtime_error("the engine waits for a key after the script");
    auto [key, kind] = keys_.front();
    keys_.pop_front();
    keyboard.Push(key);
    current_ = kind;
    ++figures_[kind].keys;
    since_ = Seconds();
  }
  uint64_t NowMs() override { return clock_; }
  void Delay(uint32_t ms) override { clock_ += ms; }
  void Sound(uint32_t, uint32_t) override {}
  int HostRows() const override { return 25; }

 private:
  std::deque<std::pair<KeyStroke, Kind>> keys_;
  TerminalWriter writer_{ColorMode::kAnsi16};
  std::string out_;
  std::array<Figures, kKinds> figures_{};
  Kind current_ = kSetup;
  double since_ = Seconds();
  uint64_t clock_ = 0;
};

constexpr KeyStroke kLeft = 0x4B00, kRight = 0x4D00, kUp = 0x4800, kDown = 0x5000;
constexpr KeyStroke kWordLeft = 0x7300, kWordRight = 0x7400, kPgUp = 0x4900, kPgDn = 0x5100;
constexpr KeyStroke kHome = 0x4700, kEnd = 0x4F00;
constexpr KeyStroke kCtrlK = 0x250B, kCtrlD = 0x2004, kCtrlQ = 0x1011, kCtrlA = 0x1E01;

void Report(const char* name, const Figures& f) {
  std::printf("%-34s %6d keys %8.2f us CPU/key (%5.2f us of it the frame) %7.1f bytes/key\n", name,
              f.keys, f.cpu * 1e6 / f.keys, f.frameCpu * 1e6 / f.keys,
              static_cast<double>(f.bytes) / f.keys);
}

struct Bench {
  explicit Bench(const std::string& dir) : config(ConfigFor(dir)) {}
  static MachineConfig ConfigFor(const std::string& dir) {
    MachineConfig config;
    config.startDirectory = dir;
    config.printerSpooler = "none";
    return config;
  }
  void Init(bool syntaxColors) {
    EngineInitArgs args;
    args.undoHistory = &history;  // as every window of the program has it
    args.syntaxColors = syntaxColors;
    if (EngineInit(engine, cb, args) != 0) throw std::runtime_error("EngineInit");
  }
  void Load(const char* name = "BENCH.PAS") {
    if (EngineLoad(engine, cb, name) != 0) throw std::runtime_error("EngineLoad");
    EngineReset(cb);
  }
  // Runs the keys given so far, then the done command.
  void Edit() {
    host.Key(kCtrlK, kSetup);
    host.Key(kCtrlD, kSetup);
    EngineEdit(engine, cb, "");
  }

  MachineConfig config;
  BenchHost host;
  Machine machine{host, config};
  EditorEngine engine{machine};
  UndoHistory history;
  ControlBlock cb;
};

// Typing goes into the middle of lines of at least this many characters.
constexpr size_t kLongLine = 20;

void TypingAndMovement(Bench& b, const std::string& source) {
  std::vector<size_t> starts{0};
  for (size_t at = source.find('\n'); at != std::string::npos; at = source.find('\n', at + 1)) {
    starts.push_back(at + 1);
  }
  auto length = [&](size_t line) { return source.find('\r', starts[line]) - starts[line]; };
  size_t line = starts.size() / 2;
  auto nextLongLine = [&] {
    do {
      if (++line == starts.size() - 1) throw std::runtime_error("the typing ran off the text");
    } while (length(line) < kLongLine);
  };
  nextLongLine();
  const double cpuStart = CpuSeconds();
  // Thirty characters in the middle of a line, then to the middle of the next long line. The
  // file is loaded again now and then, so that the text never runs out of room.
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  for (int typed = 0; typed < 10000;) {
    b.Load();
    b.cb.CursorOffset = static_cast<uint16_t>(starts[line] + length(line) / 2);
    for (int inRun = 0; inRun < 1500 && typed < 10000;) {
      for (int i = 0; i < 30 && typed < 10000; ++i, ++typed, ++inRun) {
        b.host.Type(letters.substr(typed % 26, 1), kTyping);
      }
      b.host.Key(kHome, kReturnToMiddle);
      size_t from = line;
      nextLongLine();
      for (size_t l = from; l < line; ++l) b.host.Key(kDown, kReturnToMiddle);
      for (size_t i = 0; i < length(line) / 2; ++i) b.host.Key(kRight, kReturnToMiddle);
    }
    b.Edit();
  }
  const KeyStroke moves[] = {kLeft,     kRight, kUp,  kDown,  kWordLeft, kWordRight,
                             kDown,     kDown,  kUp,  kRight, kPgDn,     kPgUp,
                             kWordLeft, kHome,  kEnd, kDown,  kUp,       kRight};
  uint32_t seed = 12345;
  for (int i = 0; i < 10000; ++i) {
    seed = seed * 1103515245 + 12345;
    b.host.Key(moves[(seed >> 16) % std::size(moves)], kMovement);
  }
  b.Load();
  b.Edit();
  const double cpu = CpuSeconds() - cpuStart;
  Report("typing in the middle of lines", b.host.Of(kTyping));
  Report("to the middle of the next line", b.host.Of(kReturnToMiddle));
  Report("mixed movement", b.host.Of(kMovement));
  int keys = b.host.Of(kTyping).keys + b.host.Of(kReturnToMiddle).keys + b.host.Of(kMovement).keys;
  std::printf("all of these keys, loads included: %.2f us process CPU per key\n", cpu * 1e6 / keys);
}

void GlobalReplace(Bench& b, const char* options) {
  b.Load();
  const uint16_t before = b.cb.TextLength;
  b.Edit();
  b.host.Reset();
  b.host.Key(kCtrlQ, kPrompt);
  b.host.Key(kCtrlA, kPrompt);
  b.host.Type("i\rix\r", kPrompt);
  b.host.Type(options, kPrompt);
  b.host.Type("\r", kReplace);
  b.Edit();
  const Figures& f = b.host.Of(kReplace);
  std::printf(
      "global replace of i by ix (%-4s)     %5d replacements %8.2f ms CPU (%5.2f ms of it "
      "the frame) %6zu bytes\n",
      options, b.cb.TextLength - before, f.cpu * 1e3, f.frameCpu * 1e3, f.bytes);
}

void LoadAndSave(Bench& b) {
  constexpr int kRounds = 200;
  double start = CpuSeconds();
  for (int i = 0; i < kRounds; ++i) b.Load();
  double load = (CpuSeconds() - start) / kRounds;
  b.cb.ModifiedFlag = 1;
  start = CpuSeconds();
  for (int i = 0; i < kRounds; ++i) {
    if (EngineSave(b.engine, b.cb, false) != 0) throw std::runtime_error("EngineSave");
  }
  double save = (CpuSeconds() - start) / kRounds;
  std::printf("load %u bytes: %.1f us CPU, save: %.1f us CPU\n", b.cb.TextLength, load * 1e6,
              save * 1e6);
}

// Edit runs that start with the window at the end of the source and end at once, as after a
// window switch or a menu command: each draws the whole window anew.
void RunsAtTheEnd(Bench& b) {
  constexpr int kRuns = 200;
  b.Load();
  b.host.Key(kCtrlQ, kSetup);
  b.host.Type("c", kSetup);
  b.Edit();
  double start = CpuSeconds();
  for (int i = 0; i < kRuns; ++i) b.Edit();
  std::printf("an edit run at the end of the source: %.1f us CPU\n",
              (CpuSeconds() - start) * 1e6 / kRuns);
}

// About 60 KB of procedures, each after a comment of 200 lines.
std::string LongComments() {
  std::string text, block;
  for (int n = 1; text.size() + block.size() < 60 * 1024; ++n) {
    text += block;
    block = "{ Procedure " + std::to_string(n) + ", and why it is there:\r\n";
    for (int i = 0; i < 200; ++i) block += "  a line of commentary, (* this *) and 'that'\r\n";
    block += "}\r\nprocedure P" + std::to_string(n) + "; begin end;\r\n";
  }
  return text;
}

// PgDn from the top of that file to its end.
void PageDownThroughComments(Bench& b, const std::string& dir) {
  const std::string text = LongComments();
  std::ofstream(dir + "/comments.pas", std::ios::binary) << text;
  b.Load("COMMENTS.PAS");
  b.cb.CursorOffset = 0;
  b.host.Reset();
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  for (size_t i = 0; i < lines / 23 + 1; ++i) b.host.Key(kPgDn, kPageDown);
  b.Edit();
  Report("PgDn through 200-line comments", b.host.Of(kPageDown));
}

}  // namespace
}  // namespace korvan

// --syntax: the Pascal sources are shown in syntax colours.
int main(int argc, char** argv) {
  using namespace korvan;
  std::string dir = (std::filesystem::temp_directory_path() / "korvan-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  const std::string source = PascalSource();
  std::ofstream(dir + "/bench.pas", std::ios::binary) << source;
  int status = 0;
  try {
    Bench b(dir);
    const bool syntax = argc > 1 && std::string(argv[1]) == "--syntax";
    b.Init(syntax);
    std::printf("source: %zu bytes%s\n", source.size(), syntax ? ", in syntax colours" : "");
    TypingAndMovement(b, source);
    GlobalReplace(b, "gnw");
    GlobalReplace(b, "gnwb");  // backward: one move of the tail per replacement
    LoadAndSave(b);
    RunsAtTheEnd(b);
    PageDownThroughComments(b, dir);
    EngineDone(b.engine, b.cb, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "editor_bench: %s\n", e.what());
    status = 1;
  }
  std::filesystem::remove_all(dir);
  return status;
}
