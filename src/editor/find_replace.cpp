// Find text, Replace text and Find next occurrence.
#include "editor/find_replace.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "editor/display.h"
#include "editor/key_input.h"
#include "editor/movement.h"
#include "editor/search.h"
#include "editor/status_messages.h"
#include "editor/text_buffer.h"
#include "editor/text_encoding.h"
#include "editor/undo_steps.h"
#include "platform/machine.h"

namespace korvan {
namespace {

constexpr uint8_t kCtrlU = 0x15;
constexpr uint8_t kCtrlY = 0x19;
constexpr int kQuestionEndColumn = 15;
// The cursor alternates for this long, then rests at the match until the answer comes.
constexpr uint64_t kAlternateForMs = 30000;

template <uint8_t N>
std::span<const uint8_t> Chars(const EditText<N>& text) {
  return {text.chars.data(), text.length};
}

// The find and replace texts as the buffer holds text: typed in code page 437, looked for and put
// in as UTF-8 in a file kept as UTF-8 bytes.
struct SearchTexts {
  std::vector<uint8_t> find, replace;
};

SearchTexts TextsOf(const EditorState& st) {
  SearchTexts texts{
      std::vector<uint8_t>(Chars(st.FindText).begin(), Chars(st.FindText).end()),
      std::vector<uint8_t>(Chars(st.ReplaceText).begin(), Chars(st.ReplaceText).end())};
  if (st.fileEncoding == kUtf8BytesText) {
    texts.find = EncodeUtf8Cells(texts.find);
    texts.replace = EncodeUtf8Cells(texts.replace);
  }
  return texts;
}

bool Backward(uint8_t bits) {
  return (bits & kFindBackward) != 0;
}

// G and L search their whole range for every match.
bool WholeRange(uint8_t bits) {
  return (bits & (kFindGlobal | kFindInBlock)) != 0;
}

// Where the search goes on after a match that was not replaced.
uint16_t PointAfter(uint8_t bits, Match m) {
  return Backward(bits) ? m.start : m.end;
}

// The next match from `point`. An empty search text matches at the point itself, except over a
// whole range, where it would match there again and again: there it finds nothing.
std::optional<Match> NextMatch(EditRun& run, const std::optional<Matcher>& matcher,
                               uint16_t point) {
  const EditorState& st = run.st;
  if (!matcher) {
    if (WholeRange(st.findOptions)) return std::nullopt;
    return Match{point, point};
  }
  SearchRange range{st.searchStart, st.searchEnd};
  if (Backward(st.findOptions)) return matcher->Backward(run.text, point, range, TextEndCr(run));
  return matcher->Forward(run.text, point, range);
}

// Four waits with the cursor at the match, four at the end of the question, and again, until a
// key is waiting.
void AlternateCursor(EditRun& run) {
  EditorState& st = run.st;
  const uint32_t waitMs = std::max<uint32_t>(st.DelayFactor, 1) * 10;
  const int questionColumn = std::min<int>(kQuestionEndColumn, st.lastColumn);
  const uint64_t until = run.machine.NowMs() + kAlternateForMs;
  for (bool atMatch = true; run.machine.NowMs() < until; atMatch = !atMatch) {
    if (atMatch) {
      PlaceCursor(run);
    } else {
      run.machine.video.SetCursor(ScreenRow(st, 0), ScreenColumn(st, questionColumn));
    }
    for (int i = 0; i < 4; ++i) {
      if (KeyWaiting(run)) return;
      run.machine.Delay(waitMs);
    }
  }
  PlaceCursor(run);
}

// The replace question; returns the key that answers it.
uint8_t AskReplace(EditRun& run) {
  ClearStatusRow(run);
  StatusWrite(run, "Replace (", kHighlightAttr);
  StatusWrite(run, "Y", kNormalAttr);
  StatusWrite(run, "/", kHighlightAttr);
  StatusWrite(run, "N", kNormalAttr);
  StatusWrite(run, "): ", kHighlightAttr);
  AlternateCursor(run);
  uint8_t key = ReadKey(run);
  if (key == 0) {
    // An extended key answers no; its scan code must not reach the text afterwards.
    if (run.st.pendingScan != kNoPendingScan) {
      ReadRawKey(run);
    } else if (run.cb.KeyQueueRef != nullptr && run.cb.KeyQueueRef[0] != 0) {
      ReadKey(run);
    }
  }
  return key;
}

// Makes the match's continuation current for the question: its line placed, loaded and stored
// again, keeping the blanks up to the match's end, and the window drawn. Loading splits a line too
// long for the LineBuffer; a match after a split moves on by the CR LF, and `rematch` is set
// when a split went through the match.
Flow ShowMatch(EditRun& run, Match& m, uint16_t& point, bool& rematch) {
  EditorState& st = run.st;
  std::vector<uint16_t> splits;
  if (Flow flow = GoToPosition(run, PointAfter(st.findOptions, m), &splits);
      flow != Flow::kContinue) {
    return flow;
  }
  for (uint16_t split : splits) {
    if (m.start < split && split < m.end) {
      rematch = true;
      return Flow::kContinue;
    }
    if (m.start >= split)
      m = {static_cast<uint16_t>(m.start + 2), static_cast<uint16_t>(m.end + 2)};
    if (point > split) point = static_cast<uint16_t>(point + 2);
  }
  const auto lineCr = static_cast<uint16_t>(st.LineStart + st.LineBytes - 1);
  int keep = ColumnOfPosition(st, std::clamp(m.end, st.LineStart, lineCr));
  if (Flow flow = StoreLine(run, std::max(ContentEnd(st), keep)); flow != Flow::kContinue) {
    return flow;
  }
  DrawPendingRows(run, true);
  return Flow::kContinue;
}

// Puts the replacement in place of the match at `at`.
Flow Replace(EditRun& run, const SearchTexts& texts, uint16_t at) {
  EditorState& st = run.st;
  MarkModified(run.cb);
  const int longer = static_cast<int>(texts.replace.size()) - static_cast<int>(texts.find.size());
  if (longer < 0) RemoveText(run, at, static_cast<uint16_t>(-longer));
  if (longer > 0) {
    if (Flow flow = InsertRoom(run, at, static_cast<uint16_t>(longer)); flow != Flow::kContinue) {
      return flow;
    }
  }
  const auto replaced = static_cast<uint16_t>(texts.replace.size());
  UndoRecordChange(run, at, replaced, replaced);
  TrackOverwrite(st, at);
  std::copy(texts.replace.begin(), texts.replace.end(), run.text + at);
  RedrawAllRows(run);
  return Flow::kContinue;
}

// Asks about one match and replaces it on yes (at once with N); `next` becomes the point the
// search goes on from.
Flow AskAndReplace(EditRun& run, const SearchTexts& texts, Match& m, uint16_t& point,
                   uint16_t& next, bool& rematch) {
  EditorState& st = run.st;
  if ((st.findOptions & kFindNoAsking) == 0) {
    if (Flow flow = ShowMatch(run, m, point, rematch); flow != Flow::kContinue || rematch) {
      return flow;
    }
    uint8_t key = AskReplace(run);
    if (key == kCtrlU) return FailWith(run, "*** INTERRUPTED");
    if (key != 'Y' && key != 'y' && key != kCtrlY) {
      next = PointAfter(st.findOptions, m);
      return Flow::kContinue;
    }
  }
  if (Flow flow = Replace(run, texts, m.start); flow != Flow::kContinue) return flow;
  next = Backward(st.findOptions) ? m.start : static_cast<uint16_t>(m.start + texts.replace.size());
  return Flow::kContinue;
}

// The end of a search that found no (further) match: the cursor at the search position, and the
// message unless the search covered a whole range.
Flow NotFound(EditRun& run) {
  if (Flow flow = GoToPosition(run, run.st.searchPosition); flow != Flow::kContinue) return flow;
  if (WholeRange(run.st.findOptions)) return Flow::kContinue;
  return FailWith(run, "Search string not found");
}

// Forward replacements without asking. Each replacement would move the whole rest of the text;
// instead the text from the first replacement on is built once in a scratch copy. The search
// runs over the text as it was, which from the scan point on is the text as it now is; only the
// byte before the scan point, for the whole-word test, comes from the new text.
Flow ReplaceForwardWithoutAsking(EditRun& run, const SearchTexts& texts, const Matcher& matcher,
                                 uint16_t point) {
  EditorState& st = run.st;
  const bool wholeRange = WholeRange(st.findOptions);
  const std::span<const uint8_t> replacement = texts.replace;
  const SearchRange range{st.searchStart, st.searchEnd};
  const uint16_t oldEnd = st.textEnd;
  const uint8_t* text = run.text;
  std::vector<uint8_t> rebuilt;  // the new text from `base` on
  uint16_t base = 0;
  uint16_t scan = point;  // in the old text: what lies before it is done
  uint32_t newEnd = oldEnd;
  ByteBefore before;
  bool started = false, outOfSpace = false, countDone = false, grew = false;
  uint16_t next = point;
  for (;;) {
    std::optional<Match> m = matcher.Forward(text, scan, range, before);
    if (!m) break;
    // As a replacement after the question makes it: the search text's length of bytes at the
    // match goes (a sounds-like match may be longer or shorter), never the text's last CR.
    const auto replacedEnd = static_cast<uint16_t>(
        std::min<int>(m->start + static_cast<int>(texts.find.size()), oldEnd - 1));
    const int longer = static_cast<int>(replacement.size()) - (replacedEnd - m->start);
    if (longer > 0 && newEnd + longer > run.cb.TextLimit) {
      outOfSpace = true;
      break;
    }
    MarkModified(run.cb);
    if (!started) {
      started = true;
      base = m->start;
      rebuilt.reserve(run.cb.TextLimit + 2u - base);
    } else {
      rebuilt.insert(rebuilt.end(), text + scan, text + m->start);
    }
    const auto at = static_cast<uint16_t>(base + rebuilt.size());
    // The history takes the replacements one by one, as the text would have had them.
    UndoRecordChange(run, at, static_cast<uint16_t>(replacedEnd - m->start),
                     static_cast<uint16_t>(replacement.size()), text + m->start);
    if (longer > 0) TrackInsertion(st, at, static_cast<uint16_t>(longer));
    if (longer < 0) TrackRemoval(st, at, static_cast<uint16_t>(-longer));
    rebuilt.insert(rebuilt.end(), replacement.begin(), replacement.end());
    newEnd = static_cast<uint32_t>(newEnd + longer);
    grew = grew || longer > 0;
    scan = replacedEnd;
    next = static_cast<uint16_t>(at + replacement.size());
    st.searchPosition = next;
    if (next <= range.start) {
      before = {ByteBefore::kNone};
    } else {
      before = {ByteBefore::kGiven, rebuilt.empty() ? text[base - 1] : rebuilt.back()};
    }
    if (!wholeRange && --st.repeatCount == 0) {
      countDone = true;
      break;
    }
  }
  if (started) {
    rebuilt.insert(rebuilt.end(), text + scan, text + oldEnd + 1);  // the rest and the sentinel
    TrackOverwrite(st, base);
    std::memcpy(run.text + base, rebuilt.data(), rebuilt.size());
    st.textEnd = static_cast<uint16_t>(newEnd);
    RedrawAllRows(run);
  }
  // A replacement that made the text grow warns of the room left at the end it reached.
  if (grew) WarnIfLittleRoom(run, newEnd);
  if (outOfSpace) return FailWith(run, "ERROR: Out of space");
  if (countDone) return GoToPosition(run, next);
  return NotFound(run);
}

// The search of the three commands, with the option bits as they stand.
Flow RunSearch(EditRun& run) {
  EditorState& st = run.st;
  const uint16_t cursor = CursorTextPosition(st);
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  st.searchPosition = cursor;
  st.searchStart = 0;
  st.searchEnd = TextEndCr(run);
  SearchOptions options = ParseOptions(Chars(st.OptionsText));
  st.findOptions |= options.bits;
  if (options.bits & kFindInBlock) {
    st.searchStart = st.blockBegin;
    st.searchEnd = st.blockEnd;
  }
  st.repeatCount = std::max<uint16_t>(options.count, 1);
  const uint8_t bits = st.findOptions;
  const bool replacing = (bits & kFindReplaceMode) != 0;
  uint16_t point = st.searchPosition;
  if (WholeRange(bits)) point = Backward(bits) ? st.searchEnd : st.searchStart;
  const SearchTexts texts = TextsOf(st);
  std::optional<Matcher> matcher;
  if (!texts.find.empty()) matcher.emplace(texts.find, bits);

  if (replacing && matcher && (bits & kFindNoAsking) && !Backward(bits)) {
    return ReplaceForwardWithoutAsking(run, texts, *matcher, point);
  }
  for (;;) {
    std::optional<Match> m = NextMatch(run, matcher, point);
    if (!m) return NotFound(run);
    uint16_t next = PointAfter(bits, *m);
    if (replacing) {
      bool rematch = false;
      if (Flow flow = AskAndReplace(run, texts, *m, point, next, rematch);
          flow != Flow::kContinue) {
        return flow;
      }
      if (rematch) continue;
    }
    st.searchPosition = point = next;
    if (WholeRange(bits) || --st.repeatCount != 0) continue;
    return GoToPosition(run, next);
  }
}

// The options prompt leaves the hardware cursor at the right end of the status row.
Flow AskOptions(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = PromptLine(run, "Options", ValueOf(st.OptionsText)); flow != Flow::kContinue) {
    return flow;
  }
  run.machine.video.SetCursor(ScreenRow(st, 0), ScreenColumn(st, st.lastColumn));
  return Flow::kContinue;
}

}  // namespace

Flow FindTextCommand(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = PromptLine(run, "Find", ValueOf(st.FindText)); flow != Flow::kContinue) {
    return flow;
  }
  if (Flow flow = AskOptions(run); flow != Flow::kContinue) return flow;
  st.findOptions = 0;
  return RunSearch(run);
}

Flow ReplaceTextCommand(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = PromptLine(run, "Find", ValueOf(st.FindText)); flow != Flow::kContinue) {
    return flow;
  }
  if (Flow flow = PromptLine(run, "Replace with", ValueOf(st.ReplaceText));
      flow != Flow::kContinue) {
    return flow;
  }
  if (Flow flow = AskOptions(run); flow != Flow::kContinue) return flow;
  st.findOptions = kFindReplaceMode;
  return RunSearch(run);
}

Flow FindNextOccurrence(EditRun& run) {
  if (!KeyWaiting(run)) EchoSequence(run);
  return RunSearch(run);
}

}  // namespace korvan
