// Program names to host commands, and the run of a child with the screen handed over.
#include "platform/program_exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/child_drives.h"
#include "platform/child_process.h"
#include "platform/child_screen.h"
#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "platform/machine.h"

namespace korvan {

namespace {

// Follows symbolic links, so a link to a program counts as one. The regular-file test is needed
// because a directory can pass the X_OK check too.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// "/usr/bin/vi" gives "/usr/bin", "/vi" gives "/" and a bare "vi" gives ".", so the result is
// never empty.
std::string Dirname(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The first directory with an executable of that name wins. An unset PATH falls back to the usual
// three directories; one set to nothing finds nothing.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    size_t end = dirs.find(':');
    std::string dir(dirs.substr(0, end));
    // The last entry must empty the view by hand: npos + 1 wraps to 0, and substr(0) would search
    // the same entry for ever.
    dirs = end == std::string_view::npos ? std::string_view() : dirs.substr(end + 1);
    // An empty entry, as between the colons of "/bin::/usr/bin", means the current directory.
    if (dir.empty()) dir.assign(1, '.');
    std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

// A stand-in tool: beside the running program, in a tools directory beside it or one level up
// (the build tree), or on the PATH.
std::string StandIn(const std::string& name) {
  char self[4096];
  // readlink writes no terminating zero, so one byte of the buffer is held back for it.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    self[n] = '\0';
    std::string dir = Dirname(self);
    // For a program in /opt/k/bin the order is /opt/k/bin, /opt/k/bin/tools, then /opt/k/tools.
    for (const std::string& candidate :
         {dir + "/" + name, dir + "/tools/" + name, Dirname(dir) + "/tools/" + name})
      if (IsExecutableFile(candidate)) return candidate;
  }
  return OnPath(name);
}

// The result is a view into the caller's text and lives no longer than that. A carriage return is
// dropped at the end only.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// SHELL is taken only when it is an absolute path to an executable file; anything else gives
// /bin/sh.
std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  if (shell != nullptr && *shell == '/' && IsExecutableFile(shell)) return shell;
  return "/bin/sh";
}

void AppendArgs(std::vector<std::string>& argv, std::string_view tail) {
  for (std::string& arg : SplitTail(tail)) argv.push_back(Cp437ToUtf8(arg));
}

// A host program knows nothing of the PC's drives: each argument that is a DOS path on a drive
// reaches it as the host path.
void AppendHostArgs(const DosDrives& drives, std::vector<std::string>& argv,
                    std::string_view tail) {
  for (std::string& arg : SplitTail(tail)) {
    std::string host;
    // Both calls must succeed for the translation; a path that cannot be mapped is passed on as
    // plain text instead of failing the run.
    if (IsDosPathOnDrive(drives, arg) && DosToHostPath(drives, arg, host)) {
      argv.push_back(host);
    } else {
      argv.push_back(Cp437ToUtf8(arg));
    }
  }
}

}  // namespace

std::vector<std::string> SplitTail(std::string_view tail) {
  std::vector<std::string> args;
  std::string current;
  // Kept apart from `current` being non-empty, so that a pair of quotes with nothing between them
  // still yields an empty argument.
  bool inArg = false;
  bool quoted = false;
  for (char c : tail) {
    if (c == '"') {
      // Quotes only switch the splitting off and on and are not copied: x"y z"w becomes the single
      // argument xy zw.
      quoted = !quoted;
      inArg = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inArg) args.push_back(std::move(current));
      // A moved-from string has no specified content, so it is cleared before the next argument is
      // gathered.
      current.clear();
      inArg = false;
    } else {
      current += c;
      inArg = true;
    }
  }
  // The last argument has no blank after it to end it; an unclosed quote also runs to here.
  if (inArg) args.push_back(std::move(current));
  return args;
}

uint16_t MapProgram(Machine& machine, std::string_view program, std::string_view tail,
                    std::vector<std::string>& argv) {
  // Each error return below comes before `argv` is filled, so a caller that gets an error finds it
  // empty.
  argv.clear();
  program = program.substr(0, kExecPathMax);
  tail = tail.substr(0, kExecTailMax);
  std::string full;
  if (uint16_t err = machine.dos.FullPath(program, full)) return err;
  std::string host;
  bool exists = false;
  if (uint16_t err = machine.dos.HostPath(program, host, exists)) return err;
  // Without a backslash rfind gives npos, and npos + 1 is 0, which takes the whole name. The
  // comparisons below are all with upper-case names.
  std::string base = full.substr(full.rfind('\\') + 1);
  size_t dot = base.rfind('.');
  std::string ext = dot == std::string::npos ? "" : base.substr(dot + 1);
  // For "PROG.EXE" the stem is "PROG"; with no dot, substr up to npos keeps the whole name.
  std::string stem = base.substr(0, dot);

  // The existing file is tried before the special names, so a real COMMAND.COM or TPC.EXE on the
  // drive is preferred to its replacement.
  if (exists) {
    struct stat st;
    if (stat(host.c_str(), &st) != 0) return kDosFileNotFound;
    if (S_ISDIR(st.st_mode)) return kDosAccessDenied;
    if (ext == "BAT") {
      // sh reads the batch file as its script, so the file needs no execute permission.
      argv = {"/bin/sh", host};
    } else if (access(host.c_str(), X_OK) == 0) {
      argv = {host};
    } else {
      return kDosBadFormat;  // a DOS binary, or a file that is no program
    }
    AppendHostArgs(machine.dos.Drives(), argv, tail);
    return kDosOk;
  }

  if (base == "COMMAND.COM") {
    std::string_view rest = Trim(tail);
    // The command follows "/c" directly or after blanks, as the command processor takes it.
    if (rest.size() >= 2 && rest[0] == '/' && (rest[1] == 'c' || rest[1] == 'C')) {
      // The rest of the tail stays one argument, because sh does its own splitting and quoting:
      // "/c ls -l" and "/cls -l" both pass "ls -l".
      argv = {"/bin/sh", "-c", Cp437ToUtf8(Trim(rest.substr(2)))};
    } else {
      // Any tail without "/c" is dropped here, not handed to the shell.
      argv = {UserShell()};
    }
    return kDosOk;
  }
  if (base == "TPC.EXE" || base == "TD.EXE" || base == "TD386.EXE") {
    std::string tool = StandIn(base == "TPC.EXE" ? "korvan-tpc" : "korvan-td");
    if (tool.empty()) return kDosFileNotFound;
    argv = {tool};
    AppendArgs(argv, tail);
    return kDosOk;
  }
  // The program named does not exist as such, so a host executable is looked for under its stem:
  // first in the directory the name points to, then perhaps on the PATH.
  if (ext == "EXE" || ext == "COM") {
    std::string dir = Dirname(host);
    std::string found;
    if (auto name = DosDrives::FindEntry(dir, stem)) {
      std::string candidate = dir + (dir == "/" ? "" : "/") + *name;
      if (IsExecutableFile(candidate)) found = candidate;
    }
    // A drive letter's colon counts as a directory too: "C:PROG.EXE" is looked for in its own
    // place and not on the PATH.
    bool hasDirectory = program.find_first_of("\\/:") != std::string_view::npos;
    if (found.empty() && !hasDirectory) found = OnPath(HostNameForNew(stem));
    if (found.empty()) return kDosFileNotFound;
    argv = {found};
    AppendHostArgs(machine.dos.Drives(), argv, tail);
    return kDosOk;
  }
  return kDosFileNotFound;
}

uint16_t ExecProgram(Machine& machine, std::string_view program, std::string_view tail,
                     int* exitCode) {
  if (!machine.host.CanRunChildren()) return kDosAccessDenied;
  ChildSetup setup;
  // Mapped before the terminal is given up, so a name that leads nowhere returns with the screen
  // untouched.
  if (uint16_t err = MapProgram(machine, program, tail, setup.argv)) return err;
  // When the current directory has no host path to start in, the child starts in the root of the
  // current drive.
  if (machine.dos.CurrentHostDirectory(setup.directory) != kDosOk)
    setup.directory = machine.dos.Drives().Root(machine.dos.CurrentDrive());
  setup.rows = machine.video.Rows();
  setup.environment = ChildDriveEnvironment(machine.dos.Drives());
  setup.environment.insert(setup.environment.end(), machine.childEnvironment.begin(),
                           machine.childEnvironment.end());

  machine.host.Present(machine.video);  // the child starts on the screen the user sees
  // From here on there must be no early return: ReturnFromChild below has to run whether or not
  // the child started.
  machine.host.LeaveForChild();
  setup.inputFd = machine.host.TerminalInputFd();
  setup.outputFd = machine.host.TerminalOutputFd();
  setup.modes = machine.host.ChildTerminalModes();
  // The host is captured by reference, which holds because `setup` does not outlive this call.
  setup.stopAsked = [&host = machine.host] { return host.StopAsked(); };
  ChildScreen screen(machine.video);
  int status = 0;
  std::string unread;
  int err = RunChild(setup, screen, status, unread);
  // Only a child that ran has left a screen worth keeping; after a failed start nothing is stored.
  if (err == 0) screen.StoreInto(machine.video);
  machine.host.ReturnFromChild(unread);
  // After a failed start this is whatever RunChild left in `status`, which begins as 0, so callers
  // must look at the returned error first.
  if (exitCode != nullptr) *exitCode = status;
  // RunChild reports an errno value, which becomes the nearest DOS error; one not listed is a
  // general failure.
  switch (err) {
    case 0:
      return kDosOk;
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
      return kDosPathNotFound;
    case EACCES:
    case EPERM:
      return kDosAccessDenied;
    case ENOEXEC:
      return kDosBadFormat;
    case ENOMEM:
    case EAGAIN:
      return kDosInsufficientMemory;
    default:
      return kDosGeneralFailure;
  }
}

uint16_t PlainExec(Machine& machine, std::string_view program, std::string_view tail,
                   int* exitCode) {
  // Exactly 65536 free bytes above the used heap are enough; 65535 are refused before anything is
  // run.
  if (machine.heap.Size() - machine.heap.UsedTop() < kPlainExecMinimumBytes)
    return kDosInsufficientMemory;
  uint16_t result = ExecProgram(machine, program, tail, exitCode);
  // A stop that came while the child ran ended it; the program ends now.
  machine.host.ActOnStop();
  return result;
}

}  // namespace korvan
