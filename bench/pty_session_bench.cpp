// The built program in an 80x25 pseudo-terminal, as a person's terminal runs it: the bytes the
// terminal gets, the program's system calls and its CPU time per key, for start-up into the
// editor, moving through a 60 KB source (500 Down, 500 Up, 30 PgDn) and typing 200 characters
// into the middle of a line; the bytes of a find from line 1 to the last line and of a global
// replace; the time to the first byte; the resident memory idle in the editor and at its peak
// during a 60 KB and a 1 MB bracketed paste. Keys come at 100 a second. System calls are counted by
// strace when it is on the PATH, as the difference between a run with the keys and one without
// them.
//
// Usage: pty_session_bench [PATH_TO_KORVAN]   (default: the korvan built beside this bench)
// KORVAN_BENCH_TERM names the terminal (default xterm-256color). With KORVAN_BENCH_DUMP=DIR, the
// bytes each untraced run sends after its first measured key are written to DIR/<n>.bytes, for a
// look at where they go. KORVAN_BENCH_SYNTAX=1 shows the source in syntax colours.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pascal_source.h"

namespace {

namespace fs = std::filesystem;

double NowSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Nanoseconds the process has run on a CPU, from the scheduler's own account.
long long RunNanoseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  in >> ns;
  return ns;
}

// The child of `pid` (strace's tracee), or `pid` itself when it has none.
pid_t Tracee(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  pid_t child = 0;
  return in >> child ? child : pid;
}

// Kilobytes from the process's status: VmRSS now, VmHWM at its peak.
long StatusKb(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  }
  return 0;
}

struct Step {
  std::string bytes;
  bool measured;
};

struct Outcome {
  size_t startBytes = 0;     // up to the first measured key
  size_t measuredBytes = 0;  // from the first measured key on
  long long measuredNs = 0;
  long syscalls = 0;  // the whole run's, under strace
  long polls = 0, reads = 0, failedReads = 0, writes = 0;
  double firstByteMs = 0;           // from the start to the first byte the terminal gets
  long residentKb = 0, peakKb = 0;  // at the end of the run
};

class Session {
 public:
  Session(std::string korvan, std::string dir) : korvan_(std::move(korvan)), dir_(std::move(dir)) {}

  // Runs the program from start to SIGTERM with `steps`, each followed by `gapSeconds` of
  // reading; the unmeasured ones wait longer, for the dialogs of start-up.
  bool Run(const std::vector<Step>& steps, bool traced, Outcome& outcome) {
    std::string straceOut = dir_ + "/strace.txt";
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    double started = NowSeconds();
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return false;
    if (pid == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(127);
      const char* term = std::getenv("KORVAN_BENCH_TERM");
      setenv("TERM", term != nullptr ? term : "xterm-256color", 1);
      unsetenv("COLORTERM");
      unsetenv("TMUX");
      if (traced) {
        execlp("strace", "strace", "-f", "-c", "-o", straceOut.c_str(), korvan_.c_str(), nullptr);
      } else {
        execl(korvan_.c_str(), korvan_.c_str(), nullptr);
      }
      _exit(127);
    }
    fcntl(master, F_SETFL, O_NONBLOCK);
    size_t bytes = 0;
    bool measuring = false;
    long long startNs = 0;
    pid_t program = pid;
    pollfd first{master, POLLIN, 0};
    if (poll(&first, 1, 2000) > 0) outcome.firstByteMs = (NowSeconds() - started) * 1e3;
    Drain(master, 0.3, bytes);  // the first screen
    for (const Step& step : steps) {
      if (step.measured && !measuring) {
        measuring = true;
        if (const char* dir = std::getenv("KORVAN_BENCH_DUMP"); dir != nullptr && !traced) {
          dump_ = std::fopen((std::string(dir) + "/" + std::to_string(++dumps_) + ".bytes").c_str(),
                             "wb");
        }
        outcome.startBytes = bytes;
        bytes = 0;
        program = traced ? Tracee(pid) : pid;
        startNs = RunNanoseconds(program);
      }
      if (!WriteAll(master, step.bytes, bytes)) break;
      Drain(master, step.measured ? 0.010 : 0.150, bytes);
    }
    // Until the program is idle: a large paste is still being read after its last byte went.
    pid_t busy = traced ? Tracee(pid) : pid;
    for (long long before = -1; before != RunNanoseconds(busy);) {
      before = RunNanoseconds(busy);
      Drain(master, 0.2, bytes);
      if (RunNanoseconds(busy) - before < 1000000) break;
    }
    if (dump_ != nullptr) {
      std::fclose(dump_);
      dump_ = nullptr;
    }
    if (measuring) {
      outcome.measuredBytes = bytes;
      outcome.measuredNs = RunNanoseconds(program) - startNs;
    } else {
      outcome.startBytes = bytes;
      program = traced ? Tracee(pid) : pid;
    }
    outcome.residentKb = StatusKb(program, "VmRSS:");
    outcome.peakKb = StatusKb(program, "VmHWM:");
    kill(program, SIGTERM);
    size_t ignored = 0;
    Drain(master, 0.2, ignored);
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    if (traced) ReadCounts(straceOut, outcome);
    return true;
  }

 private:
  // A paste is larger than the terminal's input queue: what the program sends meanwhile is read.
  bool WriteAll(int master, const std::string& text, size_t& bytes) {
    for (size_t done = 0; done < text.size();) {
      ssize_t n = write(master, text.data() + done, text.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n < 0 && errno != EAGAIN) {
        return false;
      } else {
        Drain(master, 0.002, bytes);
      }
    }
    return true;
  }

  // Reads what the program sends for `seconds`, answering its start-up question for the
  // terminal's device attributes.
  void Drain(int master, double seconds, size_t& bytes) {
    double end = NowSeconds() + seconds;
    char buf[65536];
    for (;;) {
      double left = end - NowSeconds();
      if (left <= 0) break;
      pollfd pfd{master, POLLIN, 0};
      if (poll(&pfd, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      bytes += static_cast<size_t>(n);
      if (dump_ != nullptr) std::fwrite(buf, 1, static_cast<size_t>(n), dump_);
      pending_.append(buf, static_cast<size_t>(n));
      if (pending_.find("\x1b[c") != std::string::npos) {
        static const char kAnswer[] = "\x1b[?62;22c";
        if (write(master, kAnswer, sizeof kAnswer - 1) < 0) break;
      }
      if (pending_.size() > 8) pending_.erase(0, pending_.size() - 8);
    }
  }

  static void ReadCounts(const std::string& path, Outcome& outcome) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::vector<std::string> f;
      for (std::string w; fields >> w;) f.push_back(w);
      // % time, seconds, usecs/call, calls, [errors,] name
      if (f.size() < 5 || f[0].find('.') == std::string::npos) continue;
      long calls = std::atol(f[3].c_str());
      long errors = f.size() >= 6 ? std::atol(f[4].c_str()) : 0;
      const std::string& name = f.back();
      if (name == "total") outcome.syscalls = calls;
      if (name == "poll" || name == "ppoll") outcome.polls += calls;
      if (name == "read") {
        outcome.reads = calls;
        outcome.failedReads = errors;
      }
      if (name == "write" || name == "writev") outcome.writes += calls;
    }
  }

  std::string korvan_, dir_;
  std::string pending_;
  std::FILE* dump_ = nullptr;
  int dumps_ = 0;
};

std::vector<Step> StartUp() {
  // The about box, "Restore previous setup?", no to reading a macro file that is not there, the
  // file's name offered again, then the menu bar to the editor.
  return {{"\r", false}, {"y", false}, {"n", false}, {"\r", false}, {"\x1b", false}};
}

std::vector<Step> Keys(const std::string& key, int count, bool measured) {
  return std::vector<Step>(static_cast<size_t>(count), Step{key, measured});
}

void Append(std::vector<Step>& to, const std::vector<Step>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

struct Run {
  const char* name;
  std::vector<Step> setup;  // keys before the measured ones, in both runs
  std::vector<Step> keys;
};

void Report(Session& session, const Run& run, bool traced) {
  std::vector<Step> with = StartUp(), without = StartUp();
  Append(with, run.setup);
  Append(without, run.setup);
  Append(with, run.keys);
  Outcome plain;
  if (!session.Run(with, false, plain)) {
    std::printf("%s: the program could not be started\n", run.name);
    return;
  }
  double keys = static_cast<double>(run.keys.size());
  std::printf("%-44s %5zu keys %7.1f bytes/key %7.1f us CPU/key", run.name, run.keys.size(),
              static_cast<double>(plain.measuredBytes) / keys,
              static_cast<double>(plain.measuredNs) / 1e3 / keys);
  if (traced) {
    Outcome a, b;
    session.Run(without, true, a);
    session.Run(with, true, b);
    std::printf(" %5.2f syscalls/key (poll %.2f, read %.2f of which %.2f failed, write %.2f)",
                static_cast<double>(b.syscalls - a.syscalls) / keys,
                static_cast<double>(b.polls - a.polls) / keys,
                static_cast<double>(b.reads - a.reads) / keys,
                static_cast<double>(b.failedReads - a.failedReads) / keys,
                static_cast<double>(b.writes - a.writes) / keys);
  }
  std::printf("\n");
}

// The bytes of a run of keys as a whole, with the resident memory at the run's end.
void ReportBytes(Session& session, const Run& run) {
  std::vector<Step> with = StartUp();
  Append(with, run.setup);
  Append(with, run.keys);
  Outcome plain;
  if (!session.Run(with, false, plain)) return;
  std::printf("%-44s %7zu bytes, resident %ld KB, peak %ld KB\n", run.name, plain.measuredBytes,
              plain.residentKb, plain.peakKb);
}

std::vector<Step> Typed(const std::string& text) {
  std::vector<Step> keys;
  for (char c : text) keys.push_back({std::string(1, c), true});
  return keys;
}

// Indented statements (TABs among them) with LF line ends, as a Linux editor copies them.
std::string PastedText(size_t size) {
  std::string text;
  for (int n = 0; text.size() < size - 60; ++n) {
    text += n % 5 == 4 ? "\t" : std::string(static_cast<size_t>(n % 4) * 4, ' ');
    text += "WriteLn('line " + std::to_string(n) + " of the paste');\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string korvan =
      argc > 1 ? argv[1]
               : (fs::canonical("/proc/self/exe").parent_path().parent_path() / "korvan").string();
  if (!fs::exists(korvan)) {
    std::fprintf(stderr, "pty_session_bench: %s not found\n", korvan.c_str());
    return 1;
  }
  std::string dir = (fs::temp_directory_path() / "korvan-pty-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  std::ofstream(dir + "/bench.pas", std::ios::binary) << korvan::PascalSource();
  if (const char* syntax = std::getenv("KORVAN_BENCH_SYNTAX"); syntax && *syntax == '1') {
    std::ofstream(dir + "/korvan.ini") << "syntax colours = on\n";
  }
  bool traced = system("command -v strace >/dev/null 2>&1") == 0;
  if (!traced) std::printf("strace is not on the PATH: system calls are not counted\n");

  Session session(korvan, dir);
  // A first start in the empty directory opens the file and leaves the configuration file that
  // the measured starts restore.
  std::vector<Step> first = {
      {"\x1b", false}, {"\r", false},    {"n", false}, {"BENCH.PAS\r", false},
      {"\x1b", false}, {"\x1bx", false}, {"y", false}};
  Outcome made;
  session.Run(first, false, made);
  if (!fs::exists(dir + "/korvan.cfg")) {
    std::fprintf(stderr, "pty_session_bench: the first start left no korvan.cfg\n");
    fs::remove_all(dir);
    return 1;
  }

  Outcome start;
  session.Run(StartUp(), false, start);
  std::printf("%-44s %7zu bytes, first byte %.1f ms, resident %ld KB, peak %ld KB\n",
              "start-up to the editor (about box, restore)", start.startBytes, start.firstByteMs,
              start.residentKb, start.peakKb);
  double firstByte = 0;
  constexpr int kStarts = 20;
  for (int i = 0; i < kStarts; ++i) {
    Outcome again;
    session.Run({}, false, again);
    firstByte += again.firstByteMs;
  }
  std::printf("%-44s %7.2f ms\n", "first byte, mean of 20 starts", firstByte / kStarts);

  std::vector<Step> moving = Keys("\x1b[B", 500, true);
  Append(moving, Keys("\x1b[A", 500, true));
  Append(moving, Keys("\x1b[6~", 30, true));
  Report(session, {"moving: 500 Down, 500 Up, 30 PgDn", {}, moving}, traced);

  std::vector<Step> toMiddle = Keys("\x1b[B", 38, false);
  Append(toMiddle, Keys("\x1b[C", 20, false));
  std::vector<Step> typing;
  for (int i = 0; i < 200; ++i)
    typing.push_back({std::string(1, static_cast<char>('a' + i % 26)), true});
  Report(session, {"typing 200 characters into a line's middle", toMiddle, typing}, traced);

  ReportBytes(session, {"find from line 1 to the last line",
                        {},
                        Typed("\x11"
                              "fend.\r\r")});
  ReportBytes(session, {"global replace of a[i] (700 of them)",
                        {},
                        Typed("\x11"
                              "aa[i]\ra[k]\rGN\r")});
  // F3 loads a new file into the window in place of the source.
  std::vector<Step> newFile = {{"\x1bOR", false}, {"EMPTY.PAS\r", false}, {"y", false}};
  for (size_t size : {size_t{60000}, size_t{1} << 20}) {
    std::string name = "bracketed paste of " + std::to_string(size / 1000) + " KB";
    ReportBytes(session,
                {name.c_str(), newFile, {{"\x1b[200~" + PastedText(size) + "\x1b[201~", true}}});
  }

  fs::remove_all(dir);
  return 0;
}
