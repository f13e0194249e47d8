// Bytes the terminal gets and CPU time spent per frame for typical screen changes, through the
// same writer the terminal host sends with.

#include <cstdio>
#include <functional>
#include <string>

#include "cpu_clock.h"
#include "platform/terminal_writer.h"
#include "platform/video_memory.h"

namespace korvan {
namespace {

// An editor-like screen: a status row, 23 rows of program text, a help row.
void FillEditorScreen(VideoMemory& video, int firstLine) {
  // Blanks what an earlier fill left, since each WriteString below covers only the length of its
  // own text.
  video.Clear(0x1E);
  video.WriteString(1, 1, " Line 1     Col 1   Insert Indent        C:\\WORK\\DEMO.PAS", 0x70);
  for (int row = 2; row <= 24; ++row) {
    char text[81];
    // The line number follows firstLine, but the other two figures follow the screen row. With
    // firstLine 1, row 2 reads 3, 14, 2 where row 3 had read 3, 21, 3, so refilling with the next
    // firstLine never makes a row an exact copy of its old neighbour.
    std::snprintf(text, sizeof text, "  writeln('line %d of the program', %d);  { comment %d }",
                  firstLine + row, row * 7, row);
    video.WriteString(row, 1, text, 0x1E);
  }
  video.WriteString(25, 1, " F1-Help  F2-Save  F3-Load  F9-Make  F10-Menu  Alt-X Exit", 0x30);
}

struct Result {
  double bytesPerFrame;
  double microsecondsPerFrame;
};

// Runs `change` then a frame, `frames` times, after a first full frame that is not counted.
Result Measure(ColorMode mode, const TerminalFeatures& features,
               const std::function<void(VideoMemory&, int)>& change, int frames) {
  VideoMemory video;
  FillEditorScreen(video, 0);
  video.SetCursor(5, 10);
  TerminalWriter writer(mode);
  // Without a known width of 80 the writer does not scroll rows or push cells along a row, and the
  // scroll and insert figures would not show those forms.
  writer.SetTerminalColumns(VideoMemory::kColumns);
  writer.SetFeatures(features);
  std::string out;
  writer.Frame(video, out);
  video.ClearDirty();
  size_t bytes = 0;
  // The clock also covers the change itself, so the time per frame is drawing plus writing.
  double start = CpuSeconds();
  for (int i = 0; i < frames; ++i) {
    change(video, i);
    // Emptied each round so that out.size() below counts this frame alone.
    out.clear();
    writer.Frame(video, out);
    video.ClearDirty();
    bytes += out.size();
  }
  double seconds = CpuSeconds() - start;
  return {static_cast<double>(bytes) / frames, seconds * 1e6 / frames};
}

}  // namespace
}  // namespace korvan

int main() {
  using namespace korvan;
  struct Scenario {
    const char* name;
    std::function<void(VideoMemory&, int)> change;
  };
  const Scenario scenarios[] = {
      {"one-cell change (a character typed over)",
       [](VideoMemory& v, int i) {
         // Columns 10 to 69 are typed in turn, and the letter flips on each pass: frame 0 puts Z
         // in column 10 and frame 60 puts Q there, so later passes still change a cell.
         v.WriteString(5, 10 + i % 60, (i / 60) % 2 ? "Q" : "Z", 0x1E);
         v.SetCursor(5, 11 + i % 60);
       }},
      {"a character inserted (the row's tail moves)",
       [](VideoMemory& v, int i) {
         // Read before column 10 is overwritten. Columns 10 to 79 are taken and the first 69 go
         // back one column right, so column 80 stays as it is.
         std::string tail = v.ReadChars(5, 10, 70);
         v.WriteString(5, 10, (i & 1) ? "Q" : "Z", 0x1E);
         v.WriteString(5, 11, tail.substr(0, 69), 0x1E);
         v.SetCursor(5, 11);
       }},
      {"one-cell change away from the cursor",
       [](VideoMemory& v, int i) { v.WriteString(12, 40, (i & 1) ? "a" : "b", 0x1E); }},
      {"one-cell change away, in a new colour",
       [](VideoMemory& v, int i) { v.SetAttr(12, 40, 1, (i & 1) ? 0x4F : 0x1E); }},
      {"one-row scroll of the text", [](VideoMemory& v, int i) { FillEditorScreen(v, i + 1); }},
      {"the text moved up a row, one row comes in",
       [](VideoMemory& v, int i) {
         v.ScrollUp(2, 1, 24, 80, 1, 0x1E);
         char text[81];
         std::snprintf(text, sizeof text, "  writeln('line %d of the program');", i + 25);
         v.WriteString(24, 1, text, 0x1E);
       }},
      {"full-screen change",
       [](VideoMemory& v, int i) {
         for (int row = 1; row <= 25; ++row) {
           for (int col = 1; col <= 80; ++col) {
             Cell& c = v.At(row, col);
             // Codes run from 20h to FEh, and i moves every cell on by one, so no cell keeps its
             // character from one frame to the next.
             c.ch = static_cast<uint8_t>(0x20 + (row * 80 + col + i) % 0xDF);
             c.attr = static_cast<uint8_t>((row + col + i) % 0x80);
           }
         }
       }},
      {"redraw of an unchanged screen", [](VideoMemory& v, int) { v.MarkAllDirty(); }},
  };
  const int frames = 2000;
  // VT100 forms only, and with the erases and the saved cursor of xterm, tmux and the console.
  const TerminalFeatures vt100{}, xterm{true, true};
  // Each 22-wide title spans the bytes and CPU columns below it (11 + 1 + 10).
  std::printf("%-40s %22s %22s %22s\n", "frame", "16 colours", "24-bit colour",
              "16 colours, xterm");
  std::printf("%-40s %11s %10s %11s %10s %11s %10s\n", "", "bytes", "us CPU", "bytes", "us CPU",
              "bytes", "us CPU");
  for (const Scenario& s : scenarios) {
    // Each Measure call starts with its own screen and writer, so no run inherits another's state.
    Result ansi = Measure(ColorMode::kAnsi16, vt100, s.change, frames);
    Result rgb = Measure(ColorMode::kTrueColor, vt100, s.change, frames);
    Result erasing = Measure(ColorMode::kAnsi16, xterm, s.change, frames);
    std::printf("%-40s %11.1f %10.2f %11.1f %10.2f %11.1f %10.2f\n", s.name, ansi.bytesPerFrame,
                ansi.microsecondsPerFrame, rgb.bytesPerFrame, rgb.microsecondsPerFrame,
                erasing.bytesPerFrame, erasing.microsecondsPerFrame);
  }
  return 0;
}
