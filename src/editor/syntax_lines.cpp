// Lexer states at line starts: the marks kept through the text, the two recent states, and the
// loaded line's part in what the rows below it show.
#include "editor/syntax_lines.h"

#include <algorithm>

#include "editor/edit_run.h"
#include "editor/engine_interface.h"
#include "editor/text_buffer.h"
#include "platform/machine.h"

namespace korvan {
namespace {

// Lexes whole text lines from the line start `at`, in `state`, up to the line start `target`;
// with `marking`, leaves marks behind it past the last one.
SyntaxState ScanText(EditRun& run, uint16_t at, SyntaxState state, uint16_t target, bool marking) {
  SyntaxLines& s = run.st.syntax;
  const uint16_t last = TextEndCr(run);
  while (at < target) {
    const uint16_t cr = LineEndCr(run, at);
    state = LexPascalLine(run.text + at, cr - at, state, nullptr, 0);
    if (cr >= last) break;
    at = static_cast<uint16_t>(cr + 2);
    uint16_t lastMark = s.markCount > 0 ? s.markAt[s.markCount - 1] : 0;
    if (marking && s.markCount < kSyntaxMarks && at >= lastMark + kSyntaxMarkSpacing) {
      s.markAt[s.markCount] = at;
      s.markState[s.markCount] = state;
      ++s.markCount;
    }
  }
  return state;
}

}  // namespace

SyntaxState TextStateAt(EditRun& run, uint16_t target) {
  SyntaxLines& s = run.st.syntax;
  uint16_t at = 0;
  SyntaxState state = kOutsideComment;
  const auto* marks = s.markAt.data();
  const auto* after = std::upper_bound(marks, marks + s.markCount, target);
  if (after != marks) {
    at = after[-1];
    state = s.markState[static_cast<size_t>(after - marks - 1)];
  }
  for (size_t r = 0; r < 2; ++r) {
    if (s.recentValid[r] && s.recentAt[r] <= target && s.recentAt[r] > at) {
      at = s.recentAt[r];
      state = s.recentState[r];
    }
  }
  state = ScanText(run, at, state, target, true);
  for (size_t r = 0; r < 2; ++r) {
    if (target == (r == 0 ? run.st.TopLine : run.st.LineStart)) {
      s.recentValid[r] = true;
      s.recentAt[r] = target;
      s.recentState[r] = state;
    }
  }
  return state;
}

namespace {

bool LineBufferCounts(const EditorState& st) {
  return st.LineLoaded && !st.lineHeld;
}

}  // namespace

void StartSyntaxLines(EditRun& run) {
  SyntaxLines& s = run.st.syntax;
  s = SyntaxLines{};
  s.shown = run.cb.SyntaxColors != 0 && AdapterHasColor(run.machine.config.adapter) &&
            IsPascalFileName(EngineFileName(run.cb));
}

void ForgetSyntaxFrom(SyntaxLines& s, uint16_t p) {
  const auto* marks = s.markAt.data();
  s.markCount = static_cast<uint8_t>(std::upper_bound(marks, marks + s.markCount, p) - marks);
  for (size_t r = 0; r < 2; ++r) s.recentValid[r] = s.recentValid[r] && s.recentAt[r] <= p;
  if (p < s.belowFor) s.belowValid = false;
}

SyntaxState LexLoadedLine(EditRun& run, int end, SyntaxClass* classes) {
  EditorState& st = run.st;
  std::array<uint8_t, kLineCells> bytes;
  std::array<SyntaxClass, kLineCells> byteClasses;
  size_t n = 0;
  for (int c = 0; c < end; ++c) {
    if (st.LineBuffer[c] != kFillerCell) bytes[n++] = static_cast<uint8_t>(st.LineBuffer[c]);
  }
  SyntaxState state = LexPascalLine(bytes.data(), n, TextStateAt(run, st.LineStart),
                                    classes ? byteClasses.data() : nullptr, n);
  if (classes != nullptr) {
    size_t k = 0;
    for (int c = 0; c < end; ++c) {
      classes[c] = st.LineBuffer[c] == kFillerCell ? classes[c - 1] : byteClasses[k++];
    }
  }
  return state;
}

SyntaxState SyntaxStateAt(EditRun& run, uint16_t lineStart) {
  const EditorState& st = run.st;
  const auto next = static_cast<uint32_t>(st.LineStart + st.LineBytes + 1);
  if (!LineBufferCounts(st) || lineStart <= st.LineStart || next > lineStart) {
    return TextStateAt(run, lineStart);
  }
  const SyntaxState fromBuffer = LexLoadedLine(run, ContentEnd(st), nullptr);
  if (fromBuffer == TextStateAt(run, static_cast<uint16_t>(next))) {
    return TextStateAt(run, lineStart);
  }
  // The text below the line is read as the edited line leaves it, without marks: they hold
  // the text's own states.
  return ScanText(run, static_cast<uint16_t>(next), fromBuffer, lineStart, false);
}

}  // namespace korvan
