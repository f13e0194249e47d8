// The Pascal source the benchmarks edit: about 60 KB of procedures with loops, conditions,
// comments and output, CR LF line ends.
#pragma once

#include <cstdio>
#include <string>

namespace korvan {

// Builds the same text on every call: a type header, numbered procedures until the size reaches
// 61,040 bytes, then a main program that calls Step1.
inline std::string PascalSource() {
  std::string text = "program Bench;\r\n\r\ntype\r\n  TArray = array[1..100] of Integer;\r\n\r\n";
  char block[1024];
  // A procedure takes about 350 bytes, so it fits the buffer, and the finished text stays below
  // the 65,535 that a 16-bit length can hold.
  for (int n = 1; text.size() < 60 * 1024 - 400; ++n) {
    // The divisor n % 7 + 2 stays within 2 to 8: step 1 gets 3, step 7 gets 2.
    std::snprintf(block, sizeof block,
                  "procedure Step%d(var a: TArray; n: Integer);\r\n"
                  "var\r\n"
                  "  i, j: Integer;\r\n"
                  "  total: LongInt;\r\n"
                  "begin\r\n"
                  "  total := 0;\r\n"
                  "  for i := 1 to n do\r\n"
                  "  begin\r\n"
                  "    j := a[i] mod %d;\r\n"
                  "    if j > 0 then\r\n"
                  "      total := total + a[i] * j\r\n"
                  "    else\r\n"
                  "      a[i] := a[i] + 1;\r\n"
                  "  end;\r\n"
                  "  { step %d keeps a running total of the array }\r\n"
                  "  WriteLn('Step %d: ', total);\r\n"
                  "end;\r\n\r\n",
                  n, n % 7 + 2, n, n);
    text += block;
  }
  text += "var\r\n  data: TArray;\r\nbegin\r\n  Step1(data, 100);\r\nend.\r\n";
  return text;
}

}  // namespace korvan
