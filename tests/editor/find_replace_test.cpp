// Find text, Replace text and Find next occurrence driven through EngineEdit: the prompts' answers
// and the replace question's answers are queued, Esc for the messages comes from the keyboard.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "editor/key_tables.h"
#include "editor_fixture.h"
#include "platform/key_codes.h"

namespace korvan {
namespace {

// A prompt's answer: typing replaces the previous value; an empty answer erases it (Word left).
std::string Answer(const std::string& value) {
  // A bare carriage return would accept the value already at the prompt, such as the options of an
  // earlier search, so an empty answer has to send Ctrl-A first.
  return (value.empty() ? std::string("\x01") : value) + "\r";
}
// Ctrl-Q Ctrl-F asks two questions, the text and the options, so both answers are sent even when
// the options are empty.
std::string Find(const std::string& text, const std::string& options = "") {
  return std::string("\x11\x06") + Answer(text) + Answer(options);
}
// Ctrl-Q Ctrl-A asks for the text, the replacement and the options in that order. Without N among
// the options the command then asks at a match, and the caller appends those answers, as in
// Replace("a", "X", "g") + "yny".
std::string Replace(const std::string& text, const std::string& with,
                    const std::string& options = "") {
  return std::string("\x11\x01") + Answer(text) + Answer(with) + Answer(options);
}
constexpr char kFindNext[] = "\x0c";

struct SearchCase {
  const char* name;
  std::string before;  // "^" marks the cursor
  std::string keys;
  std::string after;
  int escapes = 0;  // messages that wait for Esc
};

class FindReplace : public EditorTest {
 public:
  // Cases share one engine and run in order, each on a fresh text. The expected text carries a "^"
  // too, so a single comparison checks both the content and where the cursor ended.
  void Run(std::initializer_list<SearchCase> cases) {
    for (const SearchCase& c : cases) {
      SetText(c.before);
      for (int i = 0; i < c.escapes; ++i) host.Keys({kKeyEsc});
      Edit(c.keys);
      EXPECT_EQ(Text(), c.after) << c.name;
      // A message takes one Esc from the keyboard. An Esc still waiting here means that fewer
      // messages appeared than the case announced.
      EXPECT_FALSE(machine.keyboard.CheckKey().has_value()) << c.name << ": messages shown";
      // Leftover keys would otherwise answer a message of the next case and hide its failure.
      machine.keyboard.Discard();
    }
  }
  // Runs the keys and captures the status row when the engine next waits for the keyboard.
  std::string StatusRowAtWait(const std::string& keys, KeyStroke answer) {
    std::string row;
    host.Then([&, answer] {
      row = Row(1);
      host.Keys({answer});
    });
    Edit(keys);
    return row;
  }
};

// A forward search leaves the cursor behind the match, a backward one at its start: from the end
// of "ab ab ab", option 2b passes the third ab and stops before the second. A count that runs out
// still moves to the last match found and shows a message, while G goes to the outermost match and
// shows none.
TEST_F(FindReplace, Find) {
  Run({
      {"forward: the cursor after the found text", "^x ab ab", Find("ab"), "x ab^ ab"},
      {"from the cursor on", "ab a^b ab", Find("ab"), "ab ab ab^"},
      {"count 3 finds the third", "^a a a a", Find("a", "3"), "a a a^ a"},
      {"count 3 with two: after the second, and the message", "^xa a", Find("a", "3"), "xa a^", 1},
      {"not found: the cursor stays", "a^b", Find("z"), "a^b", 1},
      {"backward: at the start of the previous one", "ab ab ab^", Find("ab", "b"), "ab ab ^ab"},
      {"backward twice", "ab ab ab^", Find("ab", "2b"), "ab ^ab ab"},
      {"U: begin finds BEGIN", "^x BEGIN", Find("begin", "u"), "x BEGIN^"},
      {"W: my finds my_var, not myvar", "^myvar my_var", Find("my", "w"), "myvar my^_var"},
      {"S: Smith finds Smyth at the end of the text", "^a\r\nb Smyth", Find("Smith", "s"),
       "a\r\nb Smyth^"},
      {"G: the last one, quietly", "a^ b a b a", Find("a", "g"), "a b a b a^"},
      {"G without a match: the cursor stays, quietly", "a^b", Find("z", "g"), "a^b"},
      {"G backward: the first one", "a b ^a b a", Find("a", "gb"), "^a b a b a"},
      {"an empty text leaves the cursor", "ab^cd", Find(""), "ab^cd"},
      {"an empty text with G finds nothing", "ab^cd", Find("", "g"), "ab^cd"},
      {"from a cursor beyond the line's end", "ab^\r\nab", std::string("\x04\x04") + Find("ab"),
       "ab\r\nab^"},
      {"Ctrl-U at the prompt leaves the text unsearched", "^ab", "\x11\x06\x15", "^ab", 1},
  });
}

// Ctrl-L repeats whichever command came last. In the last row Replace gives "b^ a a", Find moves
// to "b a^ a", and Ctrl-L only moves on to "b a a^"; had replace mode survived, the last a would
// have become b.
TEST_F(FindReplace, FindNextRepeatsTheSearchWithItsOptions) {
  Run({
      {"the next one", "^a a a", Find("a") + kFindNext, "a a^ a"},
      {"backward again", "a a a^", Find("a", "b") + kFindNext, "a ^a a"},
      {"replace mode stays", "^a a a", Replace("a", "b", "n") + kFindNext, "b b^ a"},
      {"Find text ends replace mode", "^a a a", Replace("a", "b", "n") + Find("a") + kFindNext,
       "b a a^"},
  });
}

TEST_F(FindReplace, BlockRange) {
  // The block is "a a a" in the middle; it need not be shown.
  const std::string text = "a [a a a] a";
  // With L the search ends at the last match inside the block, and a count of 5 with three matches
  // ends there as well. The a after the bracket must not be reached.
  for (const char* options : {"l", "l5"}) {
    SetText("^" + text);
    // Counted from 0, offset 3 is the first a inside the brackets and 8 is the byte just after the
    // last one.
    cb.BlockBeginOffset = 3;
    cb.BlockEndOffset = 8;
    Edit(Find("a", options));
    EXPECT_EQ(Text(), "a [a a a^] a") << options;
  }
  // The cursor starts outside the block, at the end of the text, yet all three matches in the
  // block are replaced.
  SetText(text + "^");
  cb.BlockBeginOffset = 3;
  cb.BlockEndOffset = 8;
  Edit(Replace("a", "bb", "lgn"));
  EXPECT_EQ(Text(), "a [bb bb bb^] a");
  // Each a replaced by bb adds one byte inside the block, so its end moves from 8 to 8 + 3 = 11.
  EXPECT_EQ(cb.BlockEndOffset, 11);
}

// The search resumes behind the replacement, so replacing a by aa ends instead of matching its own
// output. Whole-word checks see the text as already changed: in "++" the first + becomes x, and
// the second then follows a word character and is left alone. A refused match still moves the
// cursor past it.
TEST_F(FindReplace, Replace) {
  Run({
      {"G N: all three, cursor after the last", "^x a a a", Replace("a", "bb", "gn"),
       "x bb bb bb^"},
      {"G N: a by aa ends", "^a a", Replace("a", "aa", "gn"), "aa aa^"},
      {"G N: shorter", "^aa aa aa", Replace("aa", "a", "gn"), "a a a^"},
      {"G N: by nothing", "^xaxax", Replace("x", "", "gn"), "aa^"},
      {"G N: from the start, whatever the cursor", "a a^ a", Replace("a", "b", "gn"), "b b b^"},
      {"N: the next one only", "^a a", Replace("a", "b", "n"), "b^ a"},
      {"N 2", "^a a a", Replace("a", "b", "n2"), "b b^ a"},
      {"N 3 with two: the message", "^a a", Replace("a", "b", "n3"), "b b^", 1},
      {"G N W: only whole words", "^a ab a", Replace("a", "c", "gnw"), "c ab c^"},
      {"G N W: the byte before is the replacement's", "^++", Replace("+", "x", "gnw"), "x^+"},
      {"G N U", "^A a", Replace("a", "b", "gnu"), "b b^"},
      {"G N backward: the cursor at the first", "a a a^", Replace("a", "bb", "gnb"), "^bb bb bb"},
      {"G N over lines", "^a\r\na\r\n", Replace("a", "xyz", "gn"), "xyz\r\nxyz^\r\n"},
      {"the question: y, n, y", "^a a a", Replace("a", "X", "g") + "yny", "X a X^"},
      {"the question: Ctrl-Y replaces, other keys skip", "^a a a",
       Replace("a", "X", "g") + "\x19q ", "X a a^"},
      {"the question: Ctrl-U interrupts", "^a a", Replace("a", "X", "g") + "y\x15", "X a^", 1},
      {"the question backward", "a a^", Replace("a", "X", "gb") + "yy", "^X X"},
      {"an empty text: asked at the cursor, inserted", "ab^cd", Replace("", "XY") + "y", "abXY^cd"},
      {"a line's trailing blanks in the match stay", "^top\r\na  \r\nb", Replace("a ", "X") + "y",
       "top\r\nX^ \r\nb"},
  });
}

TEST_F(FindReplace, ModifiedFlagOnlyWhenReplacing) {
  // Three ways to leave the text alone: a search, a replacement refused with n, and a text that is
  // not found.
  for (const std::string& keys : {Find("a", "g"), Replace("a", "b") + "n", Replace("z", "b")}) {
    SetText("^a a");
    // Only the search for z shows a message and takes this Esc; for the other two it stays queued
    // until the Discard below.
    host.Keys({kKeyEsc});
    Edit(keys);
    EXPECT_EQ(cb.ModifiedFlag, 0) << keys;
    machine.keyboard.Discard();
  }
  SetText("^a a");
  Edit(Replace("a", "b", "n"));
  EXPECT_EQ(cb.ModifiedFlag, 1);
}

// The replacements without asking are made in one pass; answering every question with yes
// must give the same text and move the place markers alike.
TEST_F(FindReplace, WithoutAskingAsWithAskingEveryTime) {
  struct Case {
    std::string text, find, with, options;
    // The number of y answers for the asking run; it must equal the number of questions. For "+++
    // +" it is 3: the first + becomes q, the second now follows a word character and is skipped,
    // the third and fourth match, giving "q+q q".
    int matches;
  };
  const Case cases[] = {
      {"a ab a\r\nba a", "a", "xyz", "gw", 3},
      {"abcabcab", "ab", "", "g", 3},
      {"aaaa", "aa", "b", "g", 2},
      {"+++ +", "+", "q", "gw", 3},
      {"Smith Smyth Smithson", "smith", "J", "gs", 2},
      // Sounds-like matches longer and shorter than the search text: its length goes.
      {"Smythe x\r\nend", "smith", "J", "gs", 1},
      {"Smt x\r\nend", "smith", "J", "gs", 1},
      {"a a a a", "a", "bc", "3", 3},
  };
  for (const Case& c : cases) {
    std::string results[2];
    std::array<uint16_t, 4> markers[2];
    for (int asking = 0; asking < 2; ++asking) {
      SetText("^" + c.text);
      // Markers at offsets 1, 3, 5 and 7 are spread over the short texts, so replacements of
      // another length have to shift them.
      for (int i = 0; i < 4; ++i) State().PlaceMarkers[i] = static_cast<uint16_t>(i * 2 + 1);
      // The added N is the only difference in the command, so any difference in the result comes
      // from asking or not asking.
      std::string options = asking ? c.options : c.options + "n";
      std::string answers = asking ? std::string(c.matches, 'y') : "";
      Edit(Replace(c.find, c.with, options) + answers);
      results[asking] = Text();
      markers[asking] = State().PlaceMarkers;
    }
    EXPECT_EQ(results[0], results[1]) << c.text;
    EXPECT_EQ(markers[0], markers[1]) << c.text;
    EXPECT_FALSE(machine.keyboard.CheckKey().has_value()) << c.text;
  }
}

TEST_F(FindReplace, ReplacementThatDoesNotFitEndsTheCommandKeepingTheEarlierOnes) {
  // Room for three more bytes: the fourth replacement fails.
  std::string filler;
  while (filler.size() < cb.TextLimit - 4u - 9u) filler += "\r\n" + std::string(60, 'x');
  // The loop above adds 62 bytes at a time and may overshoot, so the excess is cut. With the 9
  // bytes of "a a a a a" the text is then 4 bytes short of the limit.
  filler.resize(cb.TextLimit - 4u - 9u);
  for (const std::string answers : {"", "yyyyy"}) {
    SetText("^a a a a a" + filler);
    host.Keys({kKeyEsc});
    // Four answers are enough: the first three replacements add one byte each, and the fourth y
    // meets the full text and ends the command before a fifth question.
    Edit(Replace("a", "ab", answers.empty() ? "gn" : "g") + answers.substr(0, 4));
    std::string text = Text();
    // The cursor mark is not part of the text and would shift the 12 bytes compared next.
    text.erase(text.find('^'), 1);
    EXPECT_EQ(text.substr(0, 12), "ab ab ab a a") << answers;
    // The length started at the limit minus 4 and grew by 3, so one byte below the limit is as
    // full as the text gets.
    EXPECT_EQ(cb.TextLength, cb.TextLimit - 1) << answers;
    EXPECT_FALSE(machine.keyboard.CheckKey().has_value());
  }
}

// Going to the match splits its line with "Line too long - CR inserted"; the match moves with the
// text, or is gone when the split went through it.
TEST_F(FindReplace, MatchInALineTooLong) {
  // The long lines here break after their 242nd character, so the number of x before ab decides
  // where the match falls. With 242 it starts the new line and is still replaced; with 241 the
  // break comes between a and b, nothing is replaced, the cursor stays and a second message needs
  // its own Esc.
  const std::string x242(242, 'x');
  Run({
      {"after the split", "^top\r\n" + x242 + std::string(18, 'x') + " ab",
       Replace("ab", "Z") + "y", "top\r\n" + x242 + "\r\n" + std::string(18, 'x') + " Z^", 1},
      {"at the match's start", "^top\r\n" + x242 + "ab" + std::string(20, 'x'),
       Replace("ab", "Z") + "y", "top\r\n" + x242 + "\r\nZ^" + std::string(20, 'x'), 1},
      {"through the match", "^top\r\n" + x242.substr(1) + "ab" + std::string(20, 'x'),
       Replace("ab", "Z"), "^top\r\n" + x242.substr(1) + "a\r\nb" + std::string(20, 'x'), 2},
      {"found after the split: the cursor after it",
       "^top\r\n" + x242 + std::string(18, 'x') + " ab", Find("ab"),
       "top\r\n" + x242 + "\r\n" + std::string(18, 'x') + " ab^", 1},
      {"found backward after the split", "top\r\n" + x242 + std::string(18, 'x') + " ab\r\ne^",
       Find("ab", "b"), "top\r\n" + x242 + "\r\n" + std::string(18, 'x') + " ^ab\r\ne", 1},
      {"found after two splits", "^top\r\n" + x242 + x242 + std::string(18, 'x') + " ab",
       Find("ab"), "top\r\n" + x242 + "\r\n" + x242 + "\r\n" + std::string(18, 'x') + " ab^", 2},
      {"replaced without asking", "^top\r\n" + x242 + std::string(18, 'x') + " ab",
       Replace("ab", "Z", "gn"), "top\r\n" + x242 + "\r\n" + std::string(18, 'x') + " Z^", 1},
  });
}

TEST_F(FindReplace, Messages) {
  SetText("^abc");
  std::string row;
  // The check runs while the message is waiting, and the Esc it queues lets the command finish.
  host.Then([&] {
    row = Row(1);
    EXPECT_EQ(AttrAt(1, 1), kError);
    host.Keys({kKeyEsc});
  });
  Edit(Find("z"));
  EXPECT_EQ(row.substr(0, 38), "Search string not found. Press <ESC>  ");
}

TEST_F(FindReplace, QuestionAndItsAlternatingCursor) {
  SetText("^x ab");
  std::set<std::pair<int, int>> cursorSeen;
  IdleProcedure probe = [&](uint16_t, uint16_t, bool) {
    // The probe also runs while the prompts are shown, so only cursor positions seen during the
    // question are kept.
    if (Row(1).starts_with("Replace (")) {
      cursorSeen.insert({machine.video.CursorRow(), machine.video.CursorCol()});
    }
    return kIdleUntilInput;
  };
  cb.IdleProc = &probe;
  host.Then([&] {
    EXPECT_EQ(Row(1).substr(0, 16), "Replace (Y/N):  ");
    EXPECT_EQ(AttrAt(1, 1), kHigh);
    EXPECT_EQ(AttrAt(1, 10), kNormal);  // Y
    EXPECT_EQ(AttrAt(1, 11), kHigh);
    EXPECT_EQ(AttrAt(1, 12), kNormal);  // N
    EXPECT_EQ(AttrAt(1, 14), kHigh);
    // The y answers the question, then Ctrl-K Ctrl-D ends the run, which is needed because
    // EngineEdit is called directly here.
    host.Type("y\x0b\x04");
  });
  EngineEdit(engine, cb, Replace("ab", "cd"));
  // The probe is a local variable while cb belongs to the fixture, so the pointer is cleared
  // before it can dangle.
  cb.IdleProc = nullptr;
  EXPECT_EQ(Text(), "x cd^");
  // Row 2 column 5 is the match's end, row 1 column 16 the end of the question.
  EXPECT_TRUE(cursorSeen.count({2, 5})) << testing::PrintToString(cursorSeen);
  EXPECT_TRUE(cursorSeen.count({1, 16})) << testing::PrintToString(cursorSeen);
}

TEST_F(FindReplace, ExtendedKeyAtTheQuestionSkipsAndTypesNothing) {
  SetText("^a a");
  // Left has no character in its low byte. It counts as a refusal and is used up: the cursor ends
  // behind the first a, where a Left carried out afterwards would have moved it back.
  host.Keys({0x4B00});  // Left
  host.Type("\x0b\x04");
  EngineEdit(engine, cb, Replace("a", "X"));
  EXPECT_EQ(Text(), "a^ a");
}

TEST_F(FindReplace, HostKeyAtThePromptEndsTheRun) {
  SetText("^ab");
  host.Keys({0x3B00});  // F1: host code 1
  // The key pressed at the prompt ends the whole run, and its host code 1 becomes the return
  // value.
  EXPECT_EQ(EngineEdit(engine, cb, "\x11\x06"), 1);
  EXPECT_EQ(Text(), "^ab");
}

// The first a becomes c, the repeated command asks about the second a and is refused, and the
// search for b with G ends behind the last b. Each answer must reach its own prompt, or letters
// would land in the text.
TEST_F(FindReplace, HostDialogsQueueTheirAnswersBehindTheRebound) {
  RebindForHostDialogs(engine.keyTables);
  SetText("^a b a b");
  Edit(
      "\x11\xF0"
      "a\rc\r \r"
      "y\xF2n\x11\xF1"
      "b\rg\r");
  EXPECT_EQ(Text(), "c b a b^");
}

TEST_F(FindReplace, InAFileOfUtf8BytesTheTextsTypedAreFoundAndPutInAsUtf8) {
  // The same bytes are read both ways. As UTF-8 the typed 81h is searched as C3 BC and matches
  // twice, leaving the lone 81h at the end; as code page 437 only that last byte matches and
  // becomes 82h.
  for (uint8_t encoding : {kUtf8BytesText, kCp437Text}) {
    SetText("^\xe2\x82\xac \xc3\xbc x \xc3\xbc \x81");
    State().fileEncoding = encoding;
    // u-umlaut and e-acute as the keyboard gives them: 81h and 82h.
    Edit(Replace("\x81", "\x82", "gn"));
    if (encoding == kUtf8BytesText) {
      EXPECT_EQ(Text(), "\xe2\x82\xac \xc3\xa9 x \xc3\xa9^ \x81");
    } else {
      EXPECT_EQ(Text(), "\xe2\x82\xac \xc3\xbc x \xc3\xbc \x82^");
    }
  }
}

}  // namespace
}  // namespace korvan
