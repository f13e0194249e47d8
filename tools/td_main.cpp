// korvan-td: the debugger as the editor starts it. The tail names the program (a DOS path,
// usually without extension) and its arguments; gdb runs it with the program's directory as
// the source directory, in the terminal the editor gave.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tool_paths.h"

namespace {

using namespace korvan::tools;

std::string WithoutExtension(const std::string& name) {
  size_t cut = name.find_last_of("\\/:");
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || (cut != std::string::npos && dot < cut)) return name;
  return name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  ToolPaths paths;
  if (argc < 2) {
    std::printf("Syntax: korvan-td program [arguments]\n");
    return 1;
  }
  std::string program = argv[1];
  std::string host = paths.ToHost(program);
  // The program built from PROG.PAS is PROG on the host, whatever extension was typed.
  if (!HostFileExists(host)) host = paths.ToHost(WithoutExtension(program));
  if (!HostFileExists(host)) {
    std::printf("Program not found: %s\n", program.c_str());
    return 1;
  }
  std::string dir = host.substr(0, host.rfind('/') == std::string::npos ? 0 : host.rfind('/'));
  std::vector<std::string> args = {"gdb", "-q"};
  if (!dir.empty()) args.push_back("--directory=" + dir);
  args.push_back("--args");
  args.push_back(host);
  for (int i = 2; i < argc; ++i) args.emplace_back(argv[i]);
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  std::fflush(stdout);
  execvp(raw[0], raw.data());
  std::printf("The debugger (gdb) could not be started.\n");
  return 1;
}
