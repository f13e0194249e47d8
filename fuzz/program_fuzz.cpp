// Fuzz target: the whole program from start-up on the headless host, driven by a random key
// stream, with a few random small files on drive C: (a fresh scratch directory per input). It
// fails on a crash, a sanitizer report, a hang (the program never waits for a key again), an
// exception that escapes the program, a file on drive C: whose mode or owner changed, or, in a
// session whose keys can ask for no save, a file on drive C: that is changed or gone afterwards.
//
// Input: byte 0 holds the session's flags (bit 0: keys that can save are left out; bit 1: the
// start-up questions are answered and file 1 is opened first; bit 2: a configuration file, the
// default image with changed bytes; bits 3 to 6: the signal that ends the run), byte 1 the
// number of files (0 to 3), then per file a name byte (the name, and above it the file's mode
// and, run as root, whether another user owns it), a length byte and the bytes; with bit 2 a
// count byte (0 to 31) and per changed byte a two-byte offset and the value; the rest is the key
// stream. When the keys run out the program is stopped as by a signal that would end it, which
// writes the emergency saves.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "config/program_name.h"
#include "config/settings.h"
#include "frame/program.h"
#include "platform/headless_host.h"
#include "platform/machine.h"

using namespace korvan;
namespace fs = std::filesystem;

namespace {

// Names that meet the emergency saves' names and each other's case variants.
constexpr const char* kFileNames[] = {"a.pas",      "a.sav",      "A.S01",  "b.pas",
                                      "readme",     "B.SAV",      "x.txt",  "one.pas",
                                      "noname.sav", "NONAME.S01", "prn.pas"};

// The modes a file is given; the owner and group of the files another user owns (root only).
constexpr mode_t kFileModes[] = {0644, 0600, 0640, 0444};
constexpr uid_t kOtherOwner = 4242;
constexpr gid_t kOtherGroup = 4343;

// Signals whose default would end the program.
constexpr int kEndSignals[] = {SIGHUP,  SIGTERM, SIGINT,    SIGUSR1, SIGUSR2, SIGALRM,
                               SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGIO};

// Keys of the menus, dialogs and editor commands; any other word comes from a raw pair of bytes.
constexpr KeyStroke kCommonKeys[] = {
    0x011B, 0x1C0D, 0x0F09, 0x0E08, 0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x4900, 0x5100,
    0x5200, 0x5300, 0x7300, 0x7400, 0x7700, 0x7500, 0x8400, 0x7600, 0x8D00, 0x9100, 0x3B00, 0x3C00,
    0x3D00, 0x3E00, 0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400, 0x8500, 0x8600, 0x7100, 0x2100,
    0x1100, 0x1200, 0x1F00, 0x3200, 0x2E00, 0x1300, 0x2000, 0x2600, 0x1800, 0x2D00, 0x2500, 0x1E00,
    0x7800, 0x8100, 0x1E01, 0x3002, 0x2E03, 0x2004, 0x1205, 0x2106, 0x2207, 0x2308, 0x1709, 0x240A,
    0x250B, 0x260C, 0x1C0D, 0x310E, 0x180F, 0x1910, 0x1011, 0x1312, 0x1F13, 0x1414, 0x1615, 0x2F16,
    0x1117, 0x2D18, 0x1519, 0x2C1A, 0x1579, 0x316E, 0x1E61, 0x3062, 0x2E63, 0x2064, 0x1265, 0x3920,
    0x0231, 0x0332, 0x0B30, 0x342E, 0x2B5C, 0x273A, 0x092A, 0x0C2D, 0x1559, 0x314E, 0x1E41, 0x1C0A,
    0x0000, 0x00FF, 0x0E00, 0x071E,
};

// A key that can lead to a save, a write or a quit: escape and the menus, function keys, Alt
// keys, the block prefix Ctrl-K and Ctrl-Break. Without them only the editor's own commands and
// dialogs are reachable.
bool CanSave(KeyStroke k) {
  const uint8_t ch = k & 0xFF, scan = k >> 8;
  if (ch == 0 || ch == 0xE0) {
    // Cursor keys and their Ctrl forms, and Undo, are safe; every other extended key is not.
    for (uint8_t safe : {0x0E, 0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x73,
                         0x74, 0x75, 0x76, 0x77, 0x84}) {
      if (scan == safe) return false;
    }
    return true;
  }
  return ch == 0x1B || ch == 0x0B;
}

struct File {
  std::string bytes;
  mode_t mode = 0644;
  bool otherOwner = false;
};

struct Input {
  bool noSaves = false;
  bool opensFile = false;
  int endSignal = SIGHUP;
  std::map<std::string, File> files;  // by host name
  std::string config;                 // the configuration file's bytes, or none
  std::vector<KeyStroke> keys;
};

Input Decode(const uint8_t* data, size_t size) {
  Input in;
  size_t at = 0;
  auto next = [&]() -> int { return at < size ? data[at++] : -1; };
  int flags = next();
  if (flags < 0) return in;
  in.noSaves = flags & 1;
  in.opensFile = flags & 2;
  in.endSignal = kEndSignals[(flags >> 3 & 15) % std::size(kEndSignals)];
  int files = next();
  for (int f = 0; f < (files < 0 ? 0 : files % 4); ++f) {
    int name = next(), length = next();
    if (name < 0 || length < 0) break;
    std::string bytes;
    for (int i = 0; i < length && at < size; ++i) bytes += static_cast<char>(data[at++]);
    const size_t names = std::size(kFileNames);
    in.files[kFileNames[name % names]] = {bytes, kFileModes[name / names % std::size(kFileModes)],
                                          (name / names / std::size(kFileModes)) % 2 == 1};
  }
  if (flags & 4) {
    // The configuration of a previous run: what the start-up offers to restore.
    Settings settings;
    settings.LoadDefaults(true, false);
    int changes = next();
    for (int i = 0; i < (changes < 0 ? 0 : changes % 32); ++i) {
      int high = next(), low = next(), value = next();
      if (value < 0) break;
      size_t offset = static_cast<size_t>(high << 8 | low) % settings.Bytes().size();
      settings.Bytes()[offset] = static_cast<uint8_t>(value);
    }
    in.config.assign(settings.Bytes().begin(), settings.Bytes().end());
  }
  for (int b = next(); b >= 0; b = next()) {
    KeyStroke k;
    if (b < 0xE0) {
      k = kCommonKeys[b % std::size(kCommonKeys)];
    } else {
      int high = next(), low = next();
      if (low < 0) break;
      k = static_cast<KeyStroke>(high << 8 | low);
    }
    if (in.noSaves && CanSave(k)) continue;
    in.keys.push_back(k);
  }
  return in;
}

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "program_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "korvan-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("no scratch directory", pattern);
    root_ = pattern;
    fs::create_directory(root_ / "z");
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in = Decode(data, size);
  ScratchDirectory scratch;
  std::string configName = ConfigFileName();
  for (char& c : configName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!in.config.empty()) in.files[configName] = {in.config};
  const bool root = geteuid() == 0;
  for (const auto& [name, file] : in.files) {
    const std::string path = (scratch.Root() / name).string();
    std::ofstream(path, std::ios::binary) << file.bytes;
    if (root && file.otherOwner && chown(path.c_str(), kOtherOwner, kOtherGroup) != 0) {
      Fail("cannot give a file away", name);
    }
    chmod(path.c_str(), file.mode);
  }

  HeadlessHost host;
  host.SetHostRows(25);
  host.RefuseChildren();
  host.SetPollBudget(200000 + 200 * in.keys.size());
  MachineConfig config;
  config.startDirectory = scratch.Root().string();
  config.drives[25] = (scratch.Root() / "z").string();  // Z: stays inside the scratch directory
  config.printerSpooler = "none";
  config.emsKb = 256;
  Machine machine(host, config);

  std::vector<KeyStroke> keys;
  if (in.opensFile) {
    // The not-found notice and the about box, or the about box and N to the previous setup; N
    // to reading a macro file that is not there (typed into the file name and cleared when
    // macro processing is off and nothing asks); the first file as the file to edit; then the
    // editor.
    if (in.config.empty()) {
      keys = {0x011B, 0x1C0D, KeyForChar('n'), 0x1519};
    } else {
      keys = {0x1C0D, KeyForChar('n'), KeyForChar('n'), 0x1519};
    }
    std::string name = "new.pas\ry";
    for (const auto& file : in.files) {
      if (file.first != configName) {
        name = file.first + "\r";
        break;
      }
    }
    for (char c : name) keys.push_back(KeyForChar(c));
    keys.push_back(0x011B);
  }
  keys.insert(keys.end(), in.keys.begin(), in.keys.end());
  // One key at each wait, as a user types (the program may discard keys typed ahead); when they
  // run out, the stop.
  size_t given = 0;
  std::function<void()> next = [&] {
    if (given == keys.size()) return host.RequestStop(in.endSignal);
    host.Keys({keys[given++]});
    host.Then(next);
  };
  host.Then(next);

  try {
    RunProgram(machine);
  } catch (const HeadlessHang& hang) {
    Fail("hang", hang.what());
  } catch (const std::exception& e) {
    Fail("exception out of the program", e.what());
  }

  if (std::getenv("KORVAN_FUZZ_SHOW") != nullptr) {
    // For looking at one input by hand: the last screen and what drive C: holds.
    std::fprintf(stderr, "%s", machine.video.ScreenText().c_str());
    for (const auto& entry : fs::directory_iterator(scratch.Root())) {
      if (!entry.is_regular_file()) continue;
      std::fprintf(stderr, "%s: %zu bytes\n", entry.path().filename().c_str(),
                   ReadAll(entry.path()).size());
    }
  }
  // A save keeps its file's mode and owner; without a save nothing on drive C: may change; the
  // emergency saves at the stop only make new files.
  for (const auto& [name, file] : in.files) {
    fs::path p = scratch.Root() / name;
    struct stat st;
    if (lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      if ((st.st_mode & 07777) != file.mode) Fail("a file's mode changed", name);
      if (root && file.otherOwner != (st.st_uid == kOtherOwner && st.st_gid == kOtherGroup)) {
        Fail("a file's owner changed", name);
      }
    }
    if (machine.dos.ReplacementsCommitted() != 0) continue;
    if (!fs::is_regular_file(p)) Fail("a file is gone though no save was asked for", name);
    if (ReadAll(p) != file.bytes) Fail("a file changed though no save was asked for", name);
  }
  return 0;
}
