// Undo and redo in the engine: random edits from random texts undone to the start and redone to
// the end byte for byte, and a table of named cases for what one step is and where the cursor,
// the block and the window stand after it is undone.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "editor/undo_history.h"
#include "platform/key_codes.h"

namespace korvan {
namespace {

constexpr KeyStroke kCtrlK = 0x250B, kCtrlD = 0x2004;

class Undo : public BlockTest {
 public:
  Undo() : BlockTest(12) {}

  std::string TextOnly() const {
    return std::string(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
  }

  // An edit run of `count` presses of a key from the keyboard (Undo is Alt-Backspace, whose 0
  // byte cannot be queued), ended by the done command.
  void Press(KeyStroke key, size_t count) {
    for (size_t i = 0; i < count; ++i) host.Keys({key});
    host.Keys({kCtrlK, kCtrlD});
    EngineEdit(engine, cb, "");
  }
  void UndoAll() {
    while (history.CanUndo()) Press(kKeyAltBackspace, history.UndoSteps() + 1);
  }
  void RedoAll() {
    while (history.CanRedo()) Press(kKeyCtrlCaret, history.RedoSteps() + 1);
  }
};

// A random text of short lines of a few words, tabs and blanks, with CR LF line ends.
std::string RandomText(std::mt19937& rng) {
  static const char* const kWords[] = {"begin", "end", "x",  "a",   ":=", "if",
                                       "then",  ";",   "aa", "var", "(*", "*)"};
  std::string text;
  const int lines = std::uniform_int_distribution<int>(0, 14)(rng);
  for (int line = 0; line < lines; ++line) {
    if (line > 0) text += "\r\n";
    const int words = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int w = 0; w < words; ++w) {
      const int gap = std::uniform_int_distribution<int>(0, 9)(rng);
      text += gap == 0 ? "\t" : gap < 3 ? "  " : " ";
      text += kWords[std::uniform_int_distribution<size_t>(0, std::size(kWords) - 1)(rng)];
    }
  }
  return text;
}

// The queued keys of one random engine command that may change the text (or move the cursor,
// mark the block, switch a mode, or undo and redo).
std::string RandomCommand(std::mt19937& rng) {
  // clang-format off
  static const char* const kCommands[] = {
      // Line changes: Enter, Ctrl-N, Ctrl-Y, Ctrl-T, Del, Backspace, Ctrl-Q Y, Tab, Ctrl-P.
      "\r", "\x0e", "\x19", "\x14", "\x07", "\x08", "\x08\x08\x08", "\x11y", "\t", "\x10\x01",
      // Modes and Undo line changes: fixed tabs, insert, Ctrl-Q L.
      "\x0fT", "\x16", "\x11l",
      // Movement.
      "\x13", "\x04", "\x05", "\x18", "\x01", "\x06", "\x12", "\x03", "\x11r", "\x11\x03",
      "\x11s", "\x11\x04", "\x0b\x30", "\x11\x30",
      // The block: mark, word, show, copy, move, delete.
      "\x0b\x02", "\x0b\x0b", "\x0bT", "\x0bH", "\x0b\x03", "\x0b\x16", "\x0b\x19",
      // Global replaces without asking, forward and backward, and Redo.
      "\x11\x01" "a\rbb\rgn\r", "\x11\x01" "end\r\rgnu\r", "\x11\x01" "x\rx;\rgnb\r",
      "\x11\x01" ";\r\rgn\r", "\x1e"};
  // clang-format on
  const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
  if (pick < 35) {
    static const char kTyped[] = "abcxyz ;:=()  \t";
    std::string typed;
    const int n = std::uniform_int_distribution<int>(1, 5)(rng);
    for (int i = 0; i < n; ++i) {
      typed += kTyped[std::uniform_int_distribution<size_t>(0, sizeof kTyped - 2)(rng)];
    }
    return typed;
  }
  return kCommands[std::uniform_int_distribution<size_t>(0, std::size(kCommands) - 1)(rng)];
}

TEST_F(Undo, RandomEditsUndoToTheStartAndRedoToTheEnd) {
  for (unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u}) {
    std::mt19937 rng(seed);
    const std::string start = RandomText(rng);
    SetText(start);
    cb.CursorOffset =
        std::uniform_int_distribution<uint16_t>(0, static_cast<uint16_t>(start.size()))(rng);
    cb.ModeFlags = kInsertMode | kAutoIndentMode | kBlockShownMode;
    const int runs = 25;
    for (int r = 0; r < runs; ++r) {
      std::string keys;
      const int commands = std::uniform_int_distribution<int>(1, 6)(rng);
      for (int c = 0; c < commands; ++c) keys += RandomCommand(rng);
      host.Keys({kKeyEsc, kKeyEsc});  // for any message that waits for Esc
      Edit(keys);
      // Undo now and then: the edits after it drop what it could redo.
      if (std::uniform_int_distribution<int>(0, 5)(rng) == 0) Press(kKeyAltBackspace, 2);
    }
    RedoAll();
    const std::string end = TextOnly();
    ASSERT_GT(history.UndoSteps(), 0u) << "seed " << seed;
    UndoAll();
    EXPECT_EQ(TextOnly(), start) << "seed " << seed;
    RedoAll();
    EXPECT_EQ(TextOnly(), end) << "seed " << seed;
  }
}

struct StepCase {
  const char* name;
  std::string before;  // "[" block begin, "]" block end, "^" cursor
  std::string keys;    // queued in one edit run
  size_t undos;        // pressed in the next run
  std::string after;
};

TEST_F(Undo, StepsAndTheCursorAfterThem) {
  const StepCase cases[] = {
      {"a run of typing is one step", "ab^cd", "xyz", 1, "[]ab^cd"},
      {"typing after a cursor move is a step of its own", "ab^cd", "xy\x13z", 1, "[]abx^ycd"},
      {"typing and a word deleted on the same line are two steps", "^foo bar", "x\x14", 1,
       "x[]^foo bar"},
      {"a run of Backspace is one step", "abcd^", "\x08\x08\x08", 1, "[]abcd^"},
      {"a run of Del is one step", "^abcd", "\x07\x07", 1, "[]^abcd"},
      {"Enter is a step between two runs of typing", "ab^cd", "x\ry", 2, "[]abx^cd"},
      {"a line joined by Backspace comes back", "ab\r\n^cd", "\x08", 1, "[]ab\r\n^cd"},
      {"a deleted line comes back with the cursor in it", "ab\r\nc^d\r\nef", "\x19", 1,
       "[]ab\r\nc^d\r\nef"},
      {"Undo line changes is a step", "ab^cd", "xy\x11l", 1, "[]abxy^cd"},
      {"Undo line changes and the typing before it", "ab^cd", "xy\x11l", 2, "[]ab^cd"},
      {"a deleted block comes back marked", "a[bc]^d\r\nef", "\x0b\x19", 1, "a[bc]^d\r\nef"},
      {"a copied block goes, the old block marked again", "[ab]c^d", "\x0b\x03", 1, "[ab]c^d"},
      {"a moved block goes back", "[ab]cd^", "\x0b\x16", 1, "[ab]cd^"},
      {"a global replace is one step", "a a\r\na^",
       "\x11\x01"
       "a\rxy\rgn\r",
       1, "[]a a\r\na^"},
      {"a replace answered one by one is one step", "^a a a",
       "\x11\x01"
       "a\rb\rg\ryny",
       1, "[]^a a a"},
      {"the auto-indent of Enter goes with it", "  ab^", "\rx", 2, "[]  ab^"},
      {"a mode switch is no step", "ab^", "x\x16", 1, "[]ab^"},
      {"more undos than steps stop at the loaded text", "ab^", "x\ry", 9, "[]ab^"},
  };
  for (const StepCase& c : cases) {
    cb.ModeFlags = kInsertMode | kAutoIndentMode | kBlockShownMode;
    SetMarked(c.before);
    Edit(c.keys);
    Press(kKeyAltBackspace, c.undos);
    EXPECT_EQ(Marked(), c.after) << c.name;
  }
}

TEST_F(Undo, RedoMakesTheStepsAgainUntilANewChange) {
  SetText("ab^");
  Edit("x\ry");
  const std::string typed = Text();
  Press(kKeyAltBackspace, 3);
  EXPECT_EQ(Text(), "ab^");
  Edit("\x1e\x1e\x1e\x1e");
  EXPECT_EQ(Text(), typed);
  // Undone again, then a new change: nothing is left to redo.
  Press(kKeyAltBackspace, 2);
  Edit("z\x1e");
  EXPECT_EQ(Text(), "abxz^");
}

// A paste of many lines is one step, apart from the typing before it and after it.
TEST_F(Undo, APasteIsOneStep) {
  SetText("ab^cd");
  host.Type("Q");
  host.Input("\x1b[200~xy\rzw\r12\x1b[201~");
  host.Type("R");
  host.Keys({kCtrlK, kCtrlD});
  EngineEdit(engine, cb, "");
  EXPECT_EQ(Text(), "abQxy\r\nzw\r\n12R^cd");
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(Text(), "abQxy\r\nzw\r\n12^cd");
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(Text(), "abQ^cd");
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(Text(), "ab^cd");
  Press(kKeyCtrlCaret, 2);
  EXPECT_EQ(Text(), "abQxy\r\nzw\r\n12^cd");
}

TEST_F(Undo, NothingToUndoIsSaidOnTheStatusRow) {
  SetText("ab^");
  host.Keys({kKeyAltBackspace});
  host.Then([this] { EXPECT_NE(Row(1).find("Nothing to undo"), std::string::npos) << Row(1); });
  host.Keys({kCtrlK, kCtrlD});
  EngineEdit(engine, cb, "");
  EXPECT_EQ(Text(), "ab^");
  EXPECT_EQ(cb.ModifiedFlag, 0);
}

TEST_F(Undo, TheModifiedFlagClearsAtTheSavedText) {
  SetText("ab^");
  Edit("x");
  EXPECT_EQ(cb.ModifiedFlag, 1);
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(cb.ModifiedFlag, 0);
  Edit("\x1e");
  EXPECT_EQ(cb.ModifiedFlag, 1);
  // After a save the saved text is the one with x: undoing leaves the buffer changed.
  history.MarkSaved();
  cb.ModifiedFlag = 0;
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(Text(), "ab^");
  EXPECT_EQ(cb.ModifiedFlag, 1);
}

TEST_F(Undo, AChangeBeyondTheWindowsWidthIsShown) {
  SetText("^" + std::string(150, 'a'));
  cb.CursorOffset = 120;
  Edit("xyz\x11s");  // typed at column 121, then Home
  ASSERT_EQ(State().FirstColumn, 0);
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(TextOnly(), std::string(150, 'a'));
  EXPECT_EQ(cb.CursorOffset, 120);
  EXPECT_GT(State().FirstColumn, 0);
}

TEST_F(Undo, ABlockReadGoesAndComesBackAsItWasRead) {
  drive.Write("in.txt", "XYZ");
  SetText("ab^cd");
  Edit(
      "\x0b\x12"
      "in.txt\r");
  ASSERT_EQ(TextOnly(), "abXYZcd");
  // The room the read made for the file and gave back is not kept.
  EXPECT_LT(history.Cost(), 1024u);
  drive.Write("in.txt", "changed since");
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(Text(), "ab^cd");
  Press(kKeyCtrlCaret, 1);
  EXPECT_EQ(TextOnly(), "abXYZcd");
}

TEST_F(Undo, ANewTextEndsTheHistory) {
  SetText("ab^");
  Edit("x\ry");
  SetText("cd^");  // as a load, a reload or Clear edit buffer leaves it
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(Text(), "cd^");
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(Undo, TheBudgetDropsTheOldestSteps) {
  history.SetBudget(4096);
  SetText("^");
  for (int i = 0; i < 200; ++i) Edit("word\r");
  EXPECT_LE(history.Cost(), 4096u);
  UndoAll();
  // Undoing stops where the oldest kept step began, and the buffer stays changed.
  const std::string text = TextOnly();
  const auto lines = std::count(text.begin(), text.end(), '\n');
  EXPECT_GT(lines, 100);
  EXPECT_LT(lines, 200);
  EXPECT_EQ(cb.ModifiedFlag, 1);
}

TEST_F(Undo, AReplaceLargerThanTheBudgetIsKeptWithoutHistory) {
  history.SetBudget(2048);
  std::string text;
  for (int i = 0; i < 300; ++i) text += "a b\r\n";
  SetText(text + "^");
  Edit("x");
  Edit(
      "\x11\x01"
      "a\rcc\rgn\r");
  const std::string replaced = TextOnly();
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), 'c'), 600);
  EXPECT_FALSE(history.CanUndo());
  Press(kKeyAltBackspace, 1);
  EXPECT_EQ(TextOnly(), replaced);
}

}  // namespace
}  // namespace korvan
