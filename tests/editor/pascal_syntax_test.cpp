// The Pascal lexer of the syntax colours: the class of every character, across lines, and the
// colours the classes take.
#include "editor/pascal_syntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvan {
namespace {

char Letter(SyntaxClass c) {
  switch (c) {
    case SyntaxClass::kPlain:
      return '.';
    case SyntaxClass::kKeyword:
      return 'k';
    case SyntaxClass::kComment:
      return 'c';
    case SyntaxClass::kDirective:
      return 'd';
    case SyntaxClass::kString:
      return 's';
    case SyntaxClass::kNumber:
      return 'n';
  }
  return '?';
}

// Lexes the lines of `text` (separated by \n) one after the other, each from the state the one
// before left; one letter per character, lines separated by \n as in the text.
std::string Classes(const std::string& text, SyntaxState* endState = nullptr) {
  std::string out;
  SyntaxState state = kOutsideComment;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    std::vector<SyntaxClass> classes(line.size(), SyntaxClass::kPlain);
    state = LexPascalLine(reinterpret_cast<const uint8_t*>(line.data()), line.size(), state,
                          classes.data(), classes.size());
    for (SyntaxClass c : classes) out += Letter(c);
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  if (endState != nullptr) *endState = state;
  return out;
}

TEST(PascalSyntax, ClassOfEveryCharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::string classes;
  };
  const Case cases[] = {
      {"reserved words in any case", "begin Begin BEGIN beginning x",
       "kkkkk.kkkkk.kkkkk............"},
      {"identifiers with digits and &-escaped words", "a1 _end &begin end1", "..................."},
      {"brace comment", "x {a b} y", "..ccccc.."},
      {"star comment", "x (*a*) y", "..ccccc.."},
      {"line comment", "x // end 'a' {", "..cccccccccccc"},
      {"(*) opens a comment", "(*) end\nx *) end", "ccccccc\ncccc.kkk"},
      {"comments do not nest", "{ a { b } end }", "ccccccccc.kkk.."},
      {"the other bracket inside a comment", "{ (* } end (* { *) end", "cccccc.kkk.ccccccc.kkk"},
      {"unclosed comments go on", "{ one\ntwo\nend }", "ccccc\nccc\nccccc"},
      {"unclosed star comment goes on", "(* one\n} end *) x", "cccccc\ncccccccc.."},
      {"directives", "{$I+} (*$R-*) {$DEFINE X}", "ddddd.ddddddd.ddddddddddd"},
      {"directive over two lines", "{$IFDEF\n X} end", "ddddddd\nddd.kkk"},
      {"directives inside comments are comment", "{ {$I+} } (* {$R-} *) // {$X}",
       "ccccccc...ccccccccccc.ccccccc"},
      {"strings and quotes", "s := 'it''s' + '''';", ".....sssssss...ssss."},
      {"brace inside a string", "'{' end '(*'", "sss.kkk.ssss"},
      {"unclosed string ends with its line", "'abc\nend", "ssss\nkkk"},
      {"character codes", "#13#10'a'#$1B #%101 # x", "sssssssssssss.sssss...."},
      {"TAB inside a string", "'a\tb' x", "sssss.."},
      {"numbers", "1 $FF %101 &17 1.5 2e10 3.0E-2", "n.nnn.nnnn.nnn.nnn.nnnn.nnnnnn"},
      {"a range is two numbers", "1..10", "n..nn"},
      {"a point without a digit ends the number", "1.e", "n.."},
      {"$ and % alone are plain", "$ % $G %2", "........n"},
      {"end. at the end", "end.", "kkk."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Classes(c.text), c.classes) << c.name << ": " << c.text;
  }
}

TEST(PascalSyntax, StateLeftForTheNextLine) {
  struct Case {
    std::string text;
    SyntaxState state;
  };
  const Case cases[] = {
      {"x := 1;", kOutsideComment},         {"{ open", kInBraceComment},
      {"(* open", kInStarComment},          {"{$IFDEF X", kInBraceDirective},
      {"(*$R+", kInStarDirective},          {"{ closed } // {", kOutsideComment},
      {"'{' (*)", kInStarComment},          {"{ a\n b } (* c", kInStarComment},
      {"(* a\n { } *) {", kInBraceComment},
  };
  for (const Case& c : cases) {
    SyntaxState state = 99;
    Classes(c.text, &state);
    EXPECT_EQ(state, c.state) << c.text;
  }
}

// Without classes the lexer reads only what opens and closes comments and strings: it must leave
// the same state as the whole lexer, from every state, on lines made of the bytes that matter.
TEST(PascalSyntax, StateAloneIsTheWholeLexersState) {
  const std::string alphabet = "{}()*/'$#%&1.eE abx_\t";
  uint32_t seed = 7;
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    seed = seed * 1103515245 + 12345;
    for (uint32_t k = 0, n = (seed >> 16) % 12; k < n; ++k) {
      seed = seed * 1103515245 + 12345;
      line += alphabet[(seed >> 16) % alphabet.size()];
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
    std::vector<SyntaxClass> classes(line.size());
    for (SyntaxState from = kOutsideComment; from <= kInStarDirective; ++from) {
      ASSERT_EQ(LexPascalLine(bytes, line.size(), from, nullptr, 0),
                LexPascalLine(bytes, line.size(), from, classes.data(), classes.size()))
          << "from " << int{from} << ": " << line;
    }
  }
}

TEST(PascalSyntax, PascalFileNames) {
  for (const char* name :
       {"C:\\PROG.PAS", "C:\\A.PP", "C:\\X.INC", "C:\\P.DPR", "C:\\P.LPR", "c:\\lower.pas"}) {
    EXPECT_TRUE(IsPascalFileName(name)) << name;
  }
  for (const char* name :
       {"C:\\MAKEFILE.", "C:\\NOTES.TXT", "C:\\PAS", "C:\\X.PAS\\Y", "C:\\A.PASX", ""}) {
    EXPECT_FALSE(IsPascalFileName(name)) << name;
  }
}

// Every class reads on its window's background: the background is kept, and the foreground
// differs from it and, for every class but plain text, from the other classes.
TEST(PascalSyntax, ColoursKeepTheBackgroundAndDiffer) {
  const SyntaxClass shown[] = {SyntaxClass::kKeyword, SyntaxClass::kComment,
                               SyntaxClass::kDirective, SyntaxClass::kString, SyntaxClass::kNumber};
  for (int background = 0; background < 8; ++background) {
    uint8_t normal = static_cast<uint8_t>(background << 4 | 0x07);
    if (background == 7) normal = 0x70;
    EXPECT_EQ(SyntaxAttribute(normal, SyntaxClass::kPlain), normal);
    std::string foregrounds;
    for (SyntaxClass c : shown) {
      uint8_t attr = SyntaxAttribute(normal, c);
      EXPECT_EQ(attr & 0xF0, normal & 0xF0) << int{normal};
      EXPECT_NE(attr & 0x0F, background) << int{normal} << " class " << Letter(c);
      foregrounds += static_cast<char>('a' + (attr & 0x0F));
    }
    for (char f : foregrounds)
      EXPECT_EQ(std::count(foregrounds.begin(), foregrounds.end(), f), 1)
          << int{normal} << ": " << foregrounds;
  }
  // The default blue window: white reserved words, cyan comments, light magenta directives,
  // yellow strings, light green numbers.
  EXPECT_EQ(SyntaxAttribute(0x17, SyntaxClass::kKeyword), 0x1F);
  EXPECT_EQ(SyntaxAttribute(0x17, SyntaxClass::kComment), 0x13);
  EXPECT_EQ(SyntaxAttribute(0x17, SyntaxClass::kDirective), 0x1D);
  EXPECT_EQ(SyntaxAttribute(0x17, SyntaxClass::kString), 0x1E);
  EXPECT_EQ(SyntaxAttribute(0x17, SyntaxClass::kNumber), 0x1A);
}

}  // namespace
}  // namespace korvan
