// Reading a file in as the block, writing the block to a file and printing it, on a temporary
// drive C:, started as the host starts them: the rebound keys, the name and Enter queued.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "block_fixture.h"
#include "editor/engine_files.h"
#include "editor/key_tables.h"

namespace korvan {
namespace {

// Ctrl-K and a second byte that RebindForHostDialogs binds in the fixture's constructor. Tests
// append the file name and "\r", which answer the prompt that the command opens.
const std::string kRead = "\x0b\xfa";
const std::string kWrite = "\x0b\xfb";
const std::string kPrint = "\x0b\xf3";
constexpr KeyStroke kEscKey = 0x011B;

// Text from a screen row, trailing blanks dropped.
std::string Trimmed(const std::string& row) {
  // On a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the result is empty.
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// Lines of 78 characters, `length` bytes in all.
std::string Filler(size_t length) {
  // Full lines take 80 bytes with their CR LF, and the rest is filled with "y" without a line end.
  // Filler(165) gives two lines, 160 bytes, and five "y".
  std::string text;
  while (text.size() + 80 <= length) text += std::string(78, 'x') + "\r\n";
  return text + std::string(length - text.size(), 'y');
}

// Tests set text, block and cursor with SetMarked, run a command through Edit and compare Marked()
// or the drive's files. Edit returns only when the command is over, so answers to messages and
// questions must be queued on the host before it.
class BlockFiles : public BlockTest {
 public:
  BlockFiles() {
    RebindForHostDialogs(engine.keyTables);
    cb.ModeFlags |= kBlockShownMode;
  }

  // Expects the status row to say `message` and answers with Esc.
  void ExpectMessage(const std::string& message) {
    // The message is captured by value, because the step runs after this method has returned.
    host.Then([this, message] {
      EXPECT_EQ(Trimmed(Row(1)), message);
      EXPECT_EQ(AttrAt(1, 1), kError);
      host.Keys({kEscKey});
    });
  }
};

TEST_F(BlockFiles, ReadInsertsTheFileAsTheShownBlockAtTheCursor) {
  struct {
    const char* name;
    std::string file;
    // In the form of Marked(), which puts "[" before "]" before "^" at one offset. A cursor at the
    // start of a filled block thus reads "[^", and at an empty block "[]^".
    std::string after;
  } cases[] = {
      {"up to its end mark, a 1Ah inside kept", "new\r\ntext\x1Arest\x1A\0\x1A",
       "ab[^new\r\ntext\x1Arest]cd"},
      {"NUL bytes without an end mark are text", std::string("a\0\0", 3),
       std::string("ab[^a\0\0]cd", 10)},
      {"lines ending in LF alone come in as CR LF", "one\ntwo\n", "ab[^one\r\ntwo\r\n]cd"},
      {"a lone LF among CR LF lines is a character", "one\r\ntwo\nthree\r\n",
       "ab[^one\r\ntwo\nthree\r\n]cd"},
      {"an empty file gives an empty block", "", "ab[]^cd"},
  };
  for (const auto& c : cases) {
    drive.Write("in.txt", c.file);
    // The block starts hidden, so that the check below proves that reading shows it.
    cb.ModeFlags &= ~kBlockShownMode;
    SetMarked("ab^cd");
    Edit(kRead + "in.txt\r");
    EXPECT_EQ(Marked(), c.after) << c.name;
    EXPECT_EQ(cb.ModeFlags & kBlockShownMode, kBlockShownMode) << c.name;
    EXPECT_EQ(cb.ModifiedFlag, 1) << c.name;
  }
}

TEST_F(BlockFiles, ReadBeyondTheLineEndPutsBlanksBeforeTheBlock) {
  drive.Write("in.pas", "zz");
  SetMarked("ab^\r\ncd");
  // Two Ctrl-D move the cursor two columns past the end of "ab", and these become the two blanks
  // before the block. The name "in" has no extension and gets .PAS.
  Edit("\x04\x04" + kRead + "in\r");
  EXPECT_EQ(Marked(), "ab  [^zz]\r\ncd");
}

TEST_F(BlockFiles, ReadOfAMissingFileAsksAgain) {
  drive.Write("in.txt", "found");
  SetMarked("^x");
  ExpectMessage("File C:\\NOPE.PAS not found. Press <ESC>");
  // After Esc the prompt is open again and takes the rest of the queued keys, "in.txt" and Enter,
  // as its second answer.
  Edit(kRead + "nope\rin.txt\r");
  EXPECT_EQ(Marked(), "[^found]x");
  EXPECT_TRUE(host.ScriptDone());
}

// Ctrl-P and a character code page 437 lacks at the prompt: a beep, and nothing in the name.
TEST_F(BlockFiles, ACharacterCodePage437LacksAfterCtrlPPutsNothingInTheName) {
  constexpr KeyStroke kCtrlK = 0x250B, kCtrlD = 0x2004;
  drive.Write("in.txt", "found");
  SetMarked("^x");
  // Ctrl-P followed by the three UTF-8 bytes of the euro sign, then the name. If any of those
  // bytes got into the name, in.txt would not be found.
  host.Input(
      "\x10\xe2\x82\xac"
      "in.txt\r");
  // The run has to be ended by keys here, as the name comes from the host's input and not from the
  // queued string.
  host.Keys({kCtrlK, kCtrlD});
  EngineEdit(engine, cb, kRead);
  EXPECT_EQ(Marked(), "[^found]x");
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(BlockFiles, ReadThatDoesNotFitLeavesTheTextAsItWas) {
  // With L bytes of text the room is TextLimit - (L + 1) - 500: the edit run adds a CR.
  const uint16_t limit = cb.TextLimit;
  // A text of limit - 600 bytes leaves 600 - 1 - 500 = 99 bytes, and the file must be smaller than
  // that: 98 fits, 99 does not. At limit - 501 the room is 0 and even an empty file is refused; at
  // limit - 502 it is 1 and the empty file goes in. The "u" keeps the lengths unsigned, as a
  // signed value would be a narrowing error inside the braces.
  struct {
    const char* name;
    size_t textLength;
    size_t fileLength;
    bool fits;
  } cases[] = {
      {"a file one byte smaller than the room", limit - 600u, 98, true},
      {"a file as large as the room", limit - 600u, 99, false},
      {"no room at all", limit - 501u, 0, false},
      {"a room of one byte takes an empty file", limit - 502u, 0, true},
  };
  for (const auto& c : cases) {
    const std::string text = Filler(c.textLength);
    drive.Write("in.txt", std::string(c.fileLength, 'f'));
    SetMarked("^" + text);
    if (!c.fits) ExpectMessage("ERROR: Out of space. Press <ESC>");
    Edit(kRead + "in.txt\r");
    EXPECT_TRUE(host.ScriptDone()) << c.name;
    // Neither outcome has an extra CR at the end, so the one added for the run is taken off again.
    std::string body(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
    EXPECT_EQ(body, c.fits ? std::string(c.fileLength, 'f') + text : text) << c.name;
  }
}

TEST_F(BlockFiles, ReadErrorLeavesTheTextAsItWas) {
  // The first bytes of a process's memory cannot be read.
  SetMarked("ab^cd");
  ExpectMessage("Error reading file Z:\\PROC\\SELF\\MEM.. Press <ESC>");
  // The final dot stands for an empty extension, so .PAS is not added. It also explains the two
  // dots in the message: one belongs to the name, the other ends the sentence.
  Edit(kRead + "z:\\proc\\self\\mem.\r");
  // SetMarked without brackets leaves both bounds at 0, and the failed read does not move them.
  EXPECT_EQ(Marked(), "[]ab^cd");
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(BlockFiles, WriteGivesTheBlockAndAnEndMark) {
  SetMarked("x[0123456789]y^");
  Edit(kWrite + "out\r");
  EXPECT_EQ(drive.Read("out.pas"), "0123456789\x1A");
  EXPECT_EQ(Marked(), "x[0123456789]y^");
  // Writing the block does not count as a change to the text.
  EXPECT_EQ(cb.ModifiedFlag, 0);
}

TEST_F(BlockFiles, WriteEndsAndBreaksLinesAsTheWindowsFileDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"one\ntwo\nthree\n", "two\nthree\n"},
      {"one\ntwo\nthree\n\x1A", "two\nthree\n\x1A"},
      {"one\r\ntwo\r\nthree\r\n", "two\r\nthree\r\n"},
      {"one\r\ntwo\r\nthree\r\n\x1A", "two\r\nthree\r\n\x1A"},
  };
  // The file exists from the start, so the overwrite question comes in the first round too and the
  // queued "y" is always used.
  drive.Write("part.txt", "");
  for (auto [file, block] : cases) {
    drive.Write("own.pas", file);
    ASSERT_EQ(EngineLoad(engine, cb, "own"), 0);
    EngineReset(cb);
    cb.BlockBeginOffset = 5;  // "two\r\nthree\r\n"
    // In the window lines end in CR LF even if the file has LF alone, so one pair of offsets
    // serves all four files: "one" takes 0 to 4, "two" 5 to 9 and "three" 10 to 16.
    cb.BlockEndOffset = 17;
    host.Type("y");  // overwrite the part written before
    Edit(kWrite + "part.txt\r");
    EXPECT_EQ(drive.Read("part.txt"), block) << file;
    EXPECT_TRUE(host.ScriptDone()) << file;
  }
}

TEST_F(BlockFiles, BlockFilesAreReadAndWrittenInTheWindowsEncoding) {
  // The window's own file decides how its text is held. UTF-8 that fits code page 437 is decoded
  // to one byte per character; a file with the euro sign stays as UTF-8 bytes. A block is
  // converted to match. In a code page 437 window the euro sign keeps its three bytes, but in a
  // decoded window it would be ambiguous when saved, so there the read is refused.
  struct Case {
    const char* name;
    std::string own, block;  // the window's file and the block file read at its start
    std::string saved;       // the window's file saved after the read; empty: refused
  } cases[] = {
      {"UTF-8 into decoded UTF-8", "\xc3\xa4\n", "\xc3\xbc\n", "\xc3\xbc\n\xc3\xa4\n"},
      {"code page 437 bytes into decoded UTF-8", "\xc3\xa4\n", "\x81\r\n", "\xc3\xbc\n\xc3\xa4\n"},
      {"UTF-8 into code page 437 bytes", "\x84\r\n", "\xc3\xbc\xe2\x82\xac",
       "\x81\xe2\x82\xac\x84\r\n"},
      {"code page 437 bytes into UTF-8 bytes", "\xe2\x82\xac\n", "\x81", "\xc3\xbc\xe2\x82\xac\n"},
      {"UTF-8 into UTF-8 bytes", "\xe2\x82\xac\n", "\xe2\x80\x94", "\xe2\x80\x94\xe2\x82\xac\n"},
      {"characters without a cell into decoded UTF-8", "\xc3\xa4\n", "\xe2\x82\xac", ""},
      // A byte order mark starts a file, not a block: it is not read into the text.
      {"UTF-8 with a byte order mark into decoded UTF-8", "\xc3\xa4\n", "\xef\xbb\xbf\xc3\xbc\n",
       "\xc3\xbc\n\xc3\xa4\n"},
      {"UTF-8 with a byte order mark into code page 437 bytes", "\x84\r\n", "\xef\xbb\xbf\xc3\xbc",
       "\x81\x84\r\n"},
      {"UTF-8 with a byte order mark into UTF-8 bytes", "\xe2\x82\xac\n",
       "\xef\xbb\xbf\xe2\x80\x94", "\xe2\x80\x94\xe2\x82\xac\n"},
  };
  for (const Case& c : cases) {
    drive.Write("own.pas", c.own);
    drive.Write("in.txt", c.block);
    ASSERT_EQ(EngineLoad(engine, cb, "own"), 0);
    EngineReset(cb);
    // The block goes in at the start, so the saved file is the block followed by the window's own
    // text.
    cb.CursorOffset = 0;
    if (c.saved.empty())
      ExpectMessage("Characters outside code page 437 in C:\\IN.TXT. Press <ESC>");
    Edit(kRead + "in.txt\r");
    ASSERT_EQ(EngineSave(engine, cb, false), 0) << c.name;
    EXPECT_EQ(drive.Read("own.pas"), c.saved.empty() ? c.own : c.saved) << c.name;
    EXPECT_TRUE(host.ScriptDone()) << c.name;
  }
  // Written out, a decoded block is UTF-8 again.
  drive.Write("own.pas",
              "a\xc3\xa4\xe2\x94\x80"
              "b\n");
  ASSERT_EQ(EngineLoad(engine, cb, "own"), 0);
  EngineReset(cb);
  // Decoded, both characters between "a" and "b" take one byte, so offsets 1 to 3 cover them,
  // although they are five bytes in the file.
  cb.BlockBeginOffset = 1;
  cb.BlockEndOffset = 3;
  Edit(kWrite + "part.txt\r");
  EXPECT_EQ(drive.Read("part.txt"), "\xc3\xa4\xe2\x94\x80");
}

TEST_F(BlockFiles, WriteOverAnExistingFileAsksFirst) {
  drive.Write("old.txt", "keep");
  SetMarked("[ab]^");
  host.Then([this] {
    EXPECT_EQ(Trimmed(Row(1)), "Overwrite old C:\\OLD.TXT (Y/N)?");
    // "n" leads back to the name prompt, where the queued "new.txt" is taken.
    host.Type("n");
  });
  Edit(kWrite + "old.txt\rnew.txt\r");
  EXPECT_EQ(drive.Read("old.txt"), "keep");
  EXPECT_EQ(drive.Read("new.txt"), "ab\x1A");
  host.Type("Y");
  Edit(kWrite + "old.txt\r");
  EXPECT_EQ(drive.Read("old.txt"), "ab\x1A");
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(BlockFiles, WriteThatCannotCreateAsksAgain) {
  SetMarked("[ab]^");
  ExpectMessage("Unable to create C:\\NODIR\\X.TXT. Press <ESC>");
  Edit(kWrite + "nodir\\x.txt\rx.txt\r");
  EXPECT_EQ(drive.Read("x.txt"), "ab\x1A");
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(BlockFiles, WriteToAFullDiskKeepsTheOldFile) {
  drive.Write("full.txt", "old");
  // The block and its end mark need three bytes, more than the limit allows. The old contents must
  // remain although overwriting was confirmed.
  machine.dos.SetWriteLimit(1);
  SetMarked("[ab]^");
  host.Type("y");  // to "Overwrite old"
  ExpectMessage("Disk full. Press <ESC>");
  Edit(kWrite + "full.txt\r");
  EXPECT_EQ(drive.List(), std::vector<std::string>{"full.txt"});
  EXPECT_EQ(drive.Read("full.txt"), "old");
  EXPECT_EQ(Marked(), "[ab]^");
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(BlockFiles, NamesThatAreRefusedOrEmptyEndTheCommand) {
  for (std::string name : {"a b", "a+b", ""}) {
    SetMarked("[ab]^");
    // Write and read both get the name. No answer to a message is queued, as these commands end
    // quietly.
    Edit(kWrite + name + "\r" + kRead + name + "\r");
    EXPECT_EQ(drive.List(), std::vector<std::string>{}) << name;
    EXPECT_EQ(Marked(), "[ab]^") << name;
  }
}

TEST_F(BlockFiles, HostKeyAtThePromptEndsTheRun) {
  SetMarked("[ab]^");
  host.Type("x");
  host.Keys({0x3B00});  // F1, host code 1
  // EngineEdit is called directly for its result, the host code of F1. The "x" already typed at
  // the prompt is dropped with it, so no file is made.
  EXPECT_EQ(EngineEdit(engine, cb, kWrite), 1);
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
  EXPECT_EQ(Marked(), "[ab]^");
}

TEST_F(BlockFiles, PrintSendsTheShownBlockOrElseTheWholeText) {
  struct {
    const char* name;
    std::string text;
    bool shown;
    std::string printed;
  } cases[] = {
      {"the shown block", "a[bc\r\nd]e^", true, "bc\r\nd"},
      {"the whole text with the run's CR when the block is hidden", "a[bc]d\r\ne^", false,
       "abcd\r\ne\r"},
      {"the whole text when the block is empty", "[]x^", true, "x\r"},
  };
  for (const auto& c : cases) {
    ::unlink(drive.Path("korvan.prn").c_str());
    // Sets the flags outright, because the fixture's constructor has turned the block on and one
    // case needs it hidden.
    cb.ModeFlags = kInsertMode | (c.shown ? kBlockShownMode : 0);
    SetMarked(c.text);
    Edit(kPrint);
    EXPECT_EQ(drive.Read("korvan.prn"), c.printed) << c.name;
    EXPECT_EQ(Marked(), c.text) << c.name;
  }
}

TEST_F(BlockFiles, APrinterThatTakesNothingSaysSoAndStops) {
  ASSERT_EQ(::mkdir(drive.Path("korvan.prn").c_str(), 0755), 0);  // the printer file cannot open
  SetMarked("[abc]^");
  ExpectMessage("Printer error. Press <ESC>");
  Edit(kPrint);
  EXPECT_EQ(Marked(), "[abc]^");
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(BlockFiles, AKeyStopsPrintingAndIsDiscarded) {
  SetMarked("[abc]^");
  // The key is already waiting when printing starts. One character still goes out before it is
  // noticed, so "a" is printed, and the "x" does not end up in the text.
  host.Type("x");
  Edit(kPrint);
  EXPECT_EQ(drive.Read("korvan.prn"), "a");
  EXPECT_EQ(Marked(), "[abc]^");
  EXPECT_TRUE(host.ScriptDone());
}

}  // namespace
}  // namespace korvan
