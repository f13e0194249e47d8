// A program of a main file and two units, as the build tests compile it: a note in the first
// unit, two errors in the second (lines 8 and 9), and a clean form of the second unit.
#pragma once

#include <string>

namespace korvan::testing {

inline const std::string kMainPas =
    "program main;\r\nuses unita, unitb;\r\nbegin\r\n  writeln(Twice(3), Half(8));\r\nend.\r\n";
inline const std::string kUnitAPas =
    "unit unita;\r\ninterface\r\nfunction Twice(n: integer): integer;\r\nimplementation\r\n"
    "function Twice(n: integer): integer;\r\nvar unused: integer;\r\nbegin\r\n"
    "  Twice := n * 2;\r\nend;\r\nend.\r\n";
inline const std::string kUnitBPas =
    "unit unitb;\r\ninterface\r\nfunction Half(n: integer): integer;\r\nimplementation\r\n"
    "function Half(n: integer): integer;\r\nvar w: word;\r\nbegin\r\n  Half := n div 2 + y;\r\n"
    "  Half := Half + z;\r\nend;\r\nend.\r\n";
inline const std::string kUnitBCleanPas =
    "unit unitb;\r\ninterface\r\nfunction Half(n: integer): integer;\r\nimplementation\r\n"
    "function Half(n: integer): integer;\r\nbegin\r\n  Half := n div 2;\r\nend;\r\nend.\r\n";

// The editor's status: "Line L    Col C".
inline std::string Position(int line, int col) {
  std::string l = std::to_string(line);
  return "Line " + l + std::string(5 - l.size(), ' ') + "Col " + std::to_string(col);
}

}  // namespace korvan::testing
