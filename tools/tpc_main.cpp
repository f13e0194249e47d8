// korvan-tpc: the command-line compiler as the editor expects it. Reads the switch file TPC.CFG
// of the current directory and then its command line, compiles with fpc in Turbo Pascal mode,
// and prints its own banner and, for the first error, the error line, the source line and a
// caret after which the cursor stays; with /F it places a run-time error address instead.
// Every message of the compile goes to the message file, for the editor to walk.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/error_location.h"
#include "fpc_output.h"
#include "message_file.h"
#include "platform/dos_drives.h"
#include "run_capture.h"
#include "tool_paths.h"
#include "tpc_options.h"

namespace {

using namespace korvan::tools;

std::string ReadSwitchFile() {
  auto name = korvan::DosDrives::FindEntry(".", "TPC.CFG");
  // A pipe or a device at the name would never end the read: only a plain file is read.
  if (!name || !HostFileExists(*name)) return {};
  std::ifstream in(*name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::string FpcVersion() {
  std::string out;
  if (RunCapture({"fpc", "-iV"}, out) != 0) return "not found";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The version as fpc -iV gives it ("3.2.2"), from the banner fpc prints before its messages
// ("Free Pascal Compiler version 3.2.2+dfsg-20 [2023/03/30] for x86_64"): a compile needs no
// second fpc for it. Asked for when the banner is not there.
std::string FpcVersionIn(const std::string& output) {
  static constexpr std::string_view kBanner = "Free Pascal Compiler version ";
  size_t at = output.find(kBanner);
  if (at != std::string::npos) {
    size_t start = at + kBanner.size();
    size_t end = output.find_first_not_of("0123456789.", start);
    if (end != start) return output.substr(start, end - start);
  }
  return FpcVersion();
}

void PrintBanner(const std::string& version) {
  Print("korvan-tpc 1.0 (Free Pascal " + version + ")\n");
}

std::string WithPascalExtension(std::string name) {
  size_t cut = name.find_last_of("\\/:");
  if (name.find('.', cut == std::string::npos ? 0 : cut + 1) == std::string::npos) name += ".PAS";
  return name;
}

std::string HostDirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string StemOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return base.substr(0, base.rfind('.'));
}

// The compiler reads no keys: what is typed while it runs is not echoed into its report (where
// it would move the cursor that marks the error's column) and waits for the editor after it.
// The echo comes back at the end unless the compiler leads its terminal's session, which ends
// with it: then keys typed while it exits would be echoed with nobody to read them.
class KeysUnechoed {
 public:
  KeysUnechoed() {
    if (tcgetattr(STDIN_FILENO, &mode_) != 0) return;
    termios quiet = mode_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    set_ = tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0;
  }
  ~KeysUnechoed() {
    if (set_ && getsid(0) != getpid()) tcsetattr(STDIN_FILENO, TCSANOW, &mode_);
  }
  KeysUnechoed(const KeysUnechoed&) = delete;
  KeysUnechoed& operator=(const KeysUnechoed&) = delete;

 private:
  termios mode_{};
  bool set_ = false;
};

// The column of the first character that is not blank, from 1.
int FirstNonBlank(const std::string& line) {
  size_t n = line.find_first_not_of(" \t");
  return n == std::string::npos ? 1 : static_cast<int>(n) + 1;
}

int ReportError(const ToolPaths& paths, const std::string& hostFile, int line, int column,
                const std::string& heading) {
  Print(ErrorReport(paths.ToDos(hostFile), line, column, heading, HostFileLine(hostFile, line)));
  return 1;
}

// The source line of a code address in the built program, through its line information.
int FindTarget(const ToolPaths& paths, const std::string& exe, const std::string& source,
               unsigned long address) {
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lx", address);
  std::string out;
  int line = 0;
  std::string file;
  if (RunCapture({"addr2line", "-e", exe, hex}, out) == 0) {
    std::string first = out.substr(0, out.find('\n'));
    size_t colon = first.rfind(':');
    if (colon != std::string::npos && first.compare(0, 2, "??") != 0) {
      file = first.substr(0, colon);
      line = std::atoi(first.c_str() + colon + 1);
    }
  }
  if (line <= 0 || !HostFileExists(file)) {
    return ReportError(paths, source, 1, 1, "Error 0: Target address not found.");
  }
  std::string text = HostFileLine(file, line);
  Print(ErrorReport(paths.ToDos(file), line, FirstNonBlank(text), korvan::kTargetFound, text));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  KeysUnechoed unechoed;
  ToolPaths paths;
  TpcOptions options;
  ApplySwitchFile(options, ReadSwitchFile());
  for (int i = 1; i < argc; ++i) ApplyTpcArgument(options, argv[i]);
  if (options.source.empty()) {
    PrintBanner(FpcVersion());
    Print("Syntax: korvan-tpc [options] filename [options]\n");
    return 1;
  }
  std::string source = paths.ToHost(WithPascalExtension(options.source));
  // Whatever stops the compile is reported as an error at the start of the program, so that
  // it is never taken for a clean compile.
  if (!options.error.empty()) {
    PrintBanner(FpcVersion());
    return ReportError(paths, source, 1, 1, "Error 0: Invalid switch " + options.error + ".");
  }

  std::vector<std::string> fpc = {"fpc"};
  for (const std::string& sw : FpcSwitches(options, options.findAddress.has_value()))
    fpc.push_back(sw);
  for (const std::string& dir : options.unitDirs) fpc.push_back("-Fu" + paths.ToHost(dir));
  for (const std::string& dir : options.includeDirs) fpc.push_back("-Fi" + paths.ToHost(dir));
  for (const std::string& dir : options.objectDirs) fpc.push_back("-Fo" + paths.ToHost(dir));
  std::string exeDir = HostDirectoryOf(source);
  if (!options.exeDir.empty()) {
    exeDir = paths.ToHost(options.exeDir);
    fpc.push_back("-FE" + exeDir);
  }
  fpc.push_back(source);

  std::string output;
  int code = RunCapture(fpc, output);
  PrintBanner(code < 0 ? "not found" : FpcVersionIn(output));
  if (code < 0) {
    return ReportError(paths, source, 1, 1, "Error 0: Free Pascal (fpc) could not be started.");
  }
  FpcResult result = ParseFpcOutput(output);
  WriteMessageFile(
      MessageFileText(result.messages, [&](const std::string& f) { return paths.ToDos(f); }));
  if (result.firstError || code != 0) {
    FpcError e = result.firstError.value_or(FpcError{{}, 0, 0, 0, "Compilation failed"});
    // A message without a place is shown at the start of the program.
    std::string file = e.file.empty() ? source : e.file;
    return ReportError(paths, file, e.line > 0 ? e.line : 1, e.column > 0 ? e.column : 1,
                       ErrorHeading(e.number, e.message));
  }
  if (options.findAddress) {
    return FindTarget(paths, exeDir + "/" + StemOf(source), source, *options.findAddress);
  }
  Print(result.linesCompiled.empty()
            ? std::string("\n")
            : result.linesCompiled + " lines, " + result.seconds + " seconds.\n");
  return 0;
}
