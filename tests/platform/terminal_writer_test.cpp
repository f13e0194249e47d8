// The bytes the terminal writer sends for changes of the video memory.
#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace korvan {
namespace {

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      text += "\\e";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n";
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// Select Graphic Rendition sequences in `out`.
int CountSgr(const std::string& out) {
  int count = 0;
  for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && out[end] == 'm') ++count;
  }
  return count;
}

// A writer that has sent a blank 07h screen with the cursor at 1,1.
struct Fixture {
  explicit Fixture(ColorMode mode = ColorMode::kAnsi16) : writer(mode) {
    video.Clear(0x07);
    video.SetCursor(1, 1);
    Next();
  }
  std::string Next() {
    std::string out;
    writer.Frame(video, out);
    video.ClearDirty();
    return Escaped(out);
  }
  VideoMemory video;
  TerminalWriter writer;
};

TEST(TerminalWriter, FirstFrameDrawsEverythingThenNothingIsResent) {
  VideoMemory video;
  video.Clear(0x1E);
  video.WriteString(1, 1, std::string("\xC9\xCD\x01\x00", 4), 0x1E);
  TerminalWriter writer(ColorMode::kAnsi16);
  std::string out;
  writer.Frame(video, out);
  EXPECT_EQ(out.rfind("\x1b[?25l\x1b[0m\x1b[r\x1b[H\x1b[2J\x1b[0;93;44m\u2554\u2550\u263a ", 0), 0u)
      << Escaped(out);
  EXPECT_EQ(CountSgr(out), 2) << "a reset and one colour change";
  EXPECT_EQ(out.substr(out.size() - 14), "\x1b[3 q\x1b[H\x1b[?25h") << "underline cursor at 1,1";
  video.ClearDirty();
  video.MarkAllDirty();
  out.clear();
  writer.Frame(video, out);
  EXPECT_EQ(out, "");
}

TEST(TerminalWriter, SmallChangesCostFewBytes) {
  struct Case {
    const char* what;
    void (*change)(VideoMemory&);
    const char* expected;
  };
  const Case cases[] = {
      {"a typed character, cursor after it",
       [](VideoMemory& v) {
         v.WriteString(5, 10, "x", 0x07);
         v.SetCursor(5, 11);
       },
       "\\e[5;10Hx"},
      {"two changes with one unchanged cell between",
       [](VideoMemory& v) {
         v.WriteString(5, 10, "x", 0x07);
         v.WriteString(5, 12, "z", 0x07);
       },
       "\\e[5;10Hx z\\e[H"},
      {"two changes far apart on a row",
       [](VideoMemory& v) {
         v.WriteString(2, 1, "a", 0x07);
         v.WriteString(2, 40, "b", 0x07);
       },
       "\\r\\na\\e[38Cb\\e[H"},
      {"a new colour", [](VideoMemory& v) { v.SetAttr(1, 2, 1, 0x1E); }, " \\e[93;44m \\r"},
      {"blink on", [](VideoMemory& v) { v.SetAttr(1, 2, 2, 0x87); }, " \\e[5m  \\r"},
      {"rows changed above and below the cursor, which goes back once",
       [](VideoMemory& v) {
         v.WriteString(3, 5, "a", 0x07);
         v.WriteString(9, 5, "b", 0x07);
         v.SetCursor(6, 20);
       },
       "\\e[3;5Ha\\e[9;5Hb\\e[6;20H"},
      {"the cursor alone", [](VideoMemory& v) { v.SetCursor(25, 80); }, "\\e[25;80H"},
      {"the cursor hidden", [](VideoMemory& v) { v.SetCursorShape(kHiddenCursor); }, "\\e[?25l"},
      {"a block cursor", [](VideoMemory& v) { v.SetCursorShape(kBlockCursor); }, "\\e[1 q"},
      {"the last column, then the next row",
       [](VideoMemory& v) {
         v.WriteString(3, 80, "q", 0x07);
         v.WriteString(4, 1, "r", 0x07);
       },
       "\\e[3;80Hq\\e[4Hr\\e[H"},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.change(f.video);
    EXPECT_EQ(f.Next(), c.expected) << c.what;
  }
}

TEST(TerminalWriter, ColoursInPcOrder) {
  struct Case {
    ColorMode mode;
    uint8_t attr;
    const char* sgr;
  };
  const Case cases[] = {
      {ColorMode::kAnsi16, 0x01, "\\e[34m"},     // blue is PC 1, ANSI 4
      {ColorMode::kAnsi16, 0x06, "\\e[33m"},     // brown
      {ColorMode::kAnsi16, 0x4C, "\\e[91;41m"},  // light red on red
      {ColorMode::kAnsi16, 0x70, "\\e[30;47m"},
      {ColorMode::kAnsi16, 0xF9, "\\e[94;47;5m"},  // bit 7 blinks
      {ColorMode::kTrueColor, 0x06, "\\e[38;2;170;85;0m"},
      {ColorMode::kTrueColor, 0x1F, "\\e[38;2;255;255;255;48;2;0;0;170m"},
      {ColorMode::kPalette256, 0x06, "\\e[38;5;130m"},  // brown, not the theme's yellow
      {ColorMode::kPalette256, 0x78, "\\e[38;5;240;48;5;248m"},
  };
  for (const Case& c : cases) {
    Fixture f(c.mode);
    f.video.SetAttr(1, 1, 1, c.attr);
    EXPECT_EQ(f.Next(), std::string(c.sgr) + " \\r") << int(c.attr);
  }
}

TEST(TerminalWriter, EveryCodeShowsItsGlyph) {
  Fixture f;
  for (int code = 0; code < 256; ++code) {
    f.video.At(2 + code / 80, 1 + code % 80).ch = static_cast<uint8_t>(code);
  }
  std::string out;
  f.writer.Invalidate();
  f.writer.Frame(f.video, out);
  for (int code : {0x01, 0x1F, 0x7F, 0xB0, 0xC9, 0xDB, 0xE0, 0xFE}) {
    std::string glyph;
    AppendUtf8(glyph, Cp437ToUnicode(static_cast<uint8_t>(code)));
    EXPECT_NE(out.find(glyph), std::string::npos) << code;
  }
  // No raw control byte other than ESC, CR and LF reaches the terminal.
  for (unsigned char c : out) {
    EXPECT_TRUE(c >= 0x20 || c == 0x1B || c == '\r' || c == '\n') << int(c);
  }
}

TEST(TerminalWriter, InvalidateRedrawsAllAndANoticeReplacesTheScreen) {
  Fixture f;
  f.writer.Invalidate();
  std::string redraw = f.Next();
  EXPECT_EQ(redraw.rfind("\\e[?25l\\e[0m\\e[r\\e[H\\e[2J", 0), 0u);
  EXPECT_GT(redraw.size(), 2000u);

  std::string notice;
  f.writer.Notice(60, 20, 25, notice);
  EXPECT_NE(notice.find("80 columns by 25 rows;"), std::string::npos) << Escaped(notice);
  EXPECT_NE(notice.find("60 by 20."), std::string::npos) << Escaped(notice);
  EXPECT_NE(notice.find("\x1b[?25l"), std::string::npos);
  std::string after = f.Next();
  EXPECT_EQ(after.rfind("\\e[?25l\\e[0m\\e[r\\e[H\\e[2J", 0), 0u) << "the screen comes back whole";
  EXPECT_NE(after.find("\\e[?25h"), std::string::npos) << "and its cursor";
}

// After a child program or a stop the terminal's cursor style is its own again: the shape of the
// video memory is sent with the redraw, at its place, once.
TEST(TerminalWriter, AfterInvalidateTheCursorShapeIsSentAgain) {
  for (CursorShape shape : {kBlockCursor, kHalfCursor}) {
    Fixture f;
    f.video.SetCursorShape(shape);
    f.video.SetCursor(7, 12);
    f.Next();
    f.writer.Invalidate();
    std::string redraw = f.Next();
    const std::string style = shape == kBlockCursor ? "\\e[1 q" : "\\e[3 q";
    EXPECT_NE(redraw.find(style + "\\e[7;12H\\e[?25h"), std::string::npos) << redraw;
    EXPECT_EQ(redraw.find("\\e[7;12H"), redraw.rfind("\\e[7;12H")) << redraw;
  }
}

TEST(TerminalWriter, NoticeWrapsToANarrowTerminal) {
  TerminalWriter writer(ColorMode::kAnsi16);
  std::string notice;
  writer.Notice(20, 10, 25, notice);
  size_t lineStart = notice.find("\x1b[2J") + 4;
  while (lineStart < notice.size()) {
    size_t end = notice.find("\r\n", lineStart);
    if (end == std::string::npos) end = notice.size();
    EXPECT_LE(end - lineStart, 20u) << notice.substr(lineStart, end - lineStart);
    lineStart = end + 2;
  }
}

// The status row's figures and the text change in turn, as when typing: each frame starts with
// the row whose change is in the colours the terminal already draws in, so one colour change a
// frame is enough.
TEST(TerminalWriter, RowsInTheColoursDrawnInGoFirst) {
  Fixture f;
  f.video.SetAttr(1, 1, 80, 0x31);
  f.video.SetAttr(5, 1, 80, 0x1E);
  f.Next();
  for (int i = 0; i < 6; ++i) {
    f.video.WriteString(1, 20, std::string(1, static_cast<char>('0' + i)), 0x31);
    f.video.WriteString(5, 10 + i, "x", 0x1E);
    std::string out;
    f.writer.Frame(f.video, out);
    f.video.ClearDirty();
    EXPECT_EQ(CountSgr(out), 1) << i << ": " << Escaped(out);
  }
}

// Typing on a row while a figure changes on the status row: the cursor is kept where the typed
// character leaves it and brought back with its colours, where the terminal can.
TEST(TerminalWriter, TheCursorIsBroughtBackFromTheStatusRow) {
  for (bool save : {false, true}) {
    Fixture f;
    f.writer.SetFeatures({true, save});
    f.video.SetAttr(1, 1, 80, 0x31);
    f.video.SetAttr(5, 1, 80, 0x1E);
    f.video.SetCursor(5, 10);
    f.Next();
    std::string expected[2];
    for (int i = 0; i < 2; ++i) {
      f.video.WriteString(5, 10 + i, "x", 0x1E);
      f.video.WriteString(1, 20, std::string(1, static_cast<char>('1' + i)), 0x31);
      f.video.SetCursor(5, 11 + i);
      expected[i] = f.Next();
    }
    if (save) {
      EXPECT_EQ(expected[1], "x\\e7\\e[1;20H\\e[34;46m2\\e8");
    } else {
      // Without: the status row first, in the colours drawn in, so that the cursor ends at its
      // place.
      EXPECT_EQ(expected[1], "\\e[1;20H2\\e[5;11H\\e[93;44mx");
    }
  }
}

}  // namespace
}  // namespace korvan
