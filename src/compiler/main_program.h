// The main program: the file that Make, Build, Run and Debug work on from every window, kept as
// "main program" in KORVAN.INI. Empty means none, and each action takes the current window's file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvan {

class Dos;
struct Ui;

inline constexpr std::string_view kMainProgramSetting = "main program";

// The setting as a full DOS name ("C:\SRC\PROG.PAS"); empty when none is set or the value
// cannot name a file (too long for a window's name).
std::string MainProgram(const Ui& ui);
// A typed or hand-edited name completed as a window's file name, with ".PAS" when it has no
// extension; nothing when the full name does not fit.
std::optional<std::string> MainProgramName(const Dos& dos, std::string_view name);
// The DOS name of a host path given on the command line; nothing when DOS cannot reach it.
std::optional<std::string> MainProgramOfHostPath(const Dos& dos, std::string_view hostPath);
// Kept in KORVAN.INI at once (empty turns it off); false when the file could not be written.
bool SetMainProgram(Ui& ui, std::string_view fullName);

// What the Compile menu shows: the file's own name, or "Off".
std::string MainProgramShown(std::string_view fullName);
// The file an action works on: the main program when one is set, else `currentFile`.
std::string FileToBuild(const Ui& ui, const std::string& currentFile);

}  // namespace korvan
