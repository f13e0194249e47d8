// Files in their own encoding: each kind of file loaded, typed into from the keyboard at the
// start of its first line, saved, and compared byte for byte with what it must hold.
#include <gtest/gtest.h>

#include <string>

#include "editor/engine_files.h"
#include "editor_fixture.h"
#include "platform/keyboard_service.h"

namespace korvan {
namespace {

using namespace std::string_literals;

constexpr KeyStroke kCtrlK = 0x250B, kCtrlD = 0x2004, kEsc = 0x011B;

class FileEncodings : public EditorTest {
 public:
  // Loads the file as a window would.
  void Load(const std::string& bytes) {
    drive.Write("enc.pas", bytes);
    ASSERT_EQ(EngineLoad(engine, cb, "enc"), 0);
    EngineReset(cb);
    cb.CursorOffset = 0;
  }
  // Terminal bytes typed from the keyboard at the cursor, then the done command.
  void TypeKeys(std::string_view input) {
    host.Input(input);
    host.Keys({kCtrlK, kCtrlD});
    EngineEdit(engine, cb, "");
  }
  std::string Body() const {
    return std::string(reinterpret_cast<const char*>(cb.TextRef), cb.TextLength);
  }
  std::string Saved() {
    EXPECT_EQ(EngineSave(engine, cb, false), 0);
    return drive.Read("enc.pas");
  }
};

struct FileCase {
  const char* name;
  bool utf8Host;
  std::string file;
  uint8_t encoding;
  std::string text;   // the cells the engine holds
  std::string typed;  // keyboard input at the start of the text
  std::string saved;
};

TEST_F(FileEncodings, EachKindOfFileKeepsItsBytesAndTakesTypedTextInItsEncoding) {
  const std::string greeting =
      "{ Gr\xc3\xbc\xc3\x9f"
      "e, se\xc3\xb1or }";
  const std::string greetingCells =
      "{ Gr\x81\xe1"
      "e, se\xa4or }";
  const FileCase cases[] = {
      {"ASCII on a code page 437 host", false, "ab\ncd\n", kCp437Text, "ab\r\ncd\r\n", "\xc3\xbc",
       "\x81"
       "ab\ncd\n"},
      {"ASCII on a UTF-8 host", true, "ab\ncd\n", kUtf8Text, "ab\r\ncd\r\n", "\xc3\xbc",
       "\xc3\xbc"
       "ab\ncd\n"},
      {"UTF-8 with code page 437 characters, LF lines", false, greeting + "\nend.\n", kUtf8Text,
       greetingCells + "\r\nend.\r\n", "\xc3\xbc", "\xc3\xbc" + greeting + "\nend.\n"},
      {"the same in CR LF lines with an end mark", false, greeting + "\r\nend.\r\n\x1a", kUtf8Text,
       greetingCells + "\r\nend.\r\n", "\xc3\xa9", "\xc3\xa9" + greeting + "\r\nend.\r\n\x1a"},
      {"box drawing and Greek, three and two bytes", false, "\xe2\x95\x94\xce\xb1\n", kUtf8Text,
       "\xc9\xe0\r\n", "\xe2\x94\x80", "\xe2\x94\x80\xe2\x95\x94\xce\xb1\n"},
      {"UTF-8 with characters code page 437 lacks", false, "\xe2\x82\xac \xc3\xbc\n",
       kUtf8BytesText, "\xe2\x82\xac \xc3\xbc\r\n", "\xc3\xbc\xe2\x80\x94",
       "\xc3\xbc\xe2\x80\x94\xe2\x82\xac \xc3\xbc\n"},
      {"a control glyph's character is one code page 437 has only below 80h", false,
       "\xe2\x98\xba\n", kUtf8BytesText, "\xe2\x98\xba\r\n", "x", "x\xe2\x98\xba\n"},
      {"code page 437 bytes", true,
       "\x81"
       "ber\r\n\x1a",
       kCp437Text,
       "\x81"
       "ber\r\n",
       "\xc3\xbc",
       "\x81\x81"
       "ber\r\n\x1a"},
      {"Latin-1", true,
       "Gr\xfc\xdf"
       "e\n",
       kCp437Text,
       "Gr\xfc\xdf"
       "e\r\n",
       "\xc3\xa9",
       "\x82Gr\xfc\xdf"
       "e\n"},
      {"a byte order mark before UTF-8", false, "\xef\xbb\xbf\xc3\xbc\r\n", kUtf8Text, "\x81\r\n",
       "a",
       "\xef\xbb\xbf"
       "a\xc3\xbc\r\n"},
      {"a byte order mark before ASCII", false, "\xef\xbb\xbfx\n", kUtf8Text, "x\r\n", "\xc3\xbc",
       "\xef\xbb\xbf\xc3\xbcx\n"},
      {"a byte order mark before characters code page 437 lacks", false,
       "\xef\xbb\xbf\xe2\x82\xac\n", kUtf8BytesText, "\xef\xbb\xbf\xe2\x82\xac\r\n", "y",
       "y\xef\xbb\xbf\xe2\x82\xac\n"},
      {"NUL and 1Ah inside UTF-8", false, "\xc3\xbc\0\x1a x\n"s, kUtf8Text, "\x81\0\x1a x\r\n"s,
       "a", "a\xc3\xbc\0\x1a x\n"s},
      {"a valid line and an invalid one: the whole file is bytes", true, "\xc3\xbc\n\xfc\n",
       kCp437Text, "\xc3\xbc\r\n\xfc\r\n", "\xc3\xbc", "\x81\xc3\xbc\n\xfc\n"},
      {"an overlong form", true, "\xc0\xaf\n", kCp437Text, "\xc0\xaf\r\n", "a", "a\xc0\xaf\n"},
      {"a surrogate", true, "\xed\xa0\x80\n", kCp437Text, "\xed\xa0\x80\r\n", "a",
       "a\xed\xa0\x80\n"},
      {"a sequence cut at the end", true, "ab\xc3", kCp437Text, "ab\xc3", "a", "aab\xc3"},
  };
  for (const FileCase& c : cases) {
    engine.utf8Host = c.utf8Host;
    Load(c.file);
    EXPECT_EQ(State().fileEncoding, c.encoding) << c.name;
    EXPECT_EQ(Body(), c.text) << c.name;
    TypeKeys(c.typed);
    EXPECT_EQ(Saved(), c.saved) << c.name;
    // Saved again unchanged, nothing moves.
    Load(c.saved);
    EXPECT_EQ(Saved(), c.saved) << c.name;
  }
}

TEST_F(FileEncodings, UnchangedFilesComeBackByteForByte) {
  for (bool utf8Host : {false, true}) {
    engine.utf8Host = utf8Host;
    for (const std::string& file : {"\xc3\xa4\xc3\xb6\xc3\xbc\xe2\x94\x82\n\xe2\x96\x91\xc2\xa3\n"s,
                                    "\xef\xbb\xbf\xc3\xa4\r\n\x1a"s, "\xf0\x9f\x98\x80 \xc3\xa4\n"s,
                                    "\x81\x82\xff\r\n"s, "\xe2\x82\n"s, ""s}) {
      Load(file);
      EngineEdit(engine, cb, "\x18\x18\x18" + std::string(kDone));  // lines walked over
      EXPECT_EQ(Saved(), file) << utf8Host;
    }
  }
}

TEST_F(FileEncodings, ACharacterCodePage437LacksIsRefusedWithAWordInABufferOfCells) {
  const std::string notice = "Character outside code page 437 not taken";
  for (const std::string& file : {"\xc3\xbc\n"s, "\x81\r\n"s}) {
    Load(file);
    const uint8_t encoding = State().fileEncoding;
    std::string row;
    host.Input("\xe2\x82\xac");
    host.Then([&] {
      row = Row(1);
      host.Keys({kCtrlK, kCtrlD});
    });
    EngineEdit(engine, cb, "");
    EXPECT_EQ(row.substr(0, notice.size()), notice) << int{encoding};
    EXPECT_EQ(cb.ModifiedFlag & 1, 0) << "nothing went in";
    EXPECT_EQ(Saved(), file) << int{encoding};
  }
}

TEST_F(FileEncodings, AFileOfBytesSaysSoOnceAtTheFirstEditRun) {
  const std::string notice = "Characters outside code page 437 are shown as bytes";
  Load("\xe2\x82\xac\n");
  std::string first, second;
  host.Then([&] {
    first = Row(1);
    host.Keys({kCtrlK, kCtrlD});
  });
  EngineEdit(engine, cb, "");
  host.Then([&] {
    second = Row(1);
    host.Keys({kCtrlK, kCtrlD});
  });
  EngineEdit(engine, cb, "");
  EXPECT_EQ(first.substr(0, notice.size()), notice);
  EXPECT_EQ(second.find(notice), std::string::npos);
}

TEST_F(FileEncodings, PastedTextGoesInAsItsBufferTakesIt) {
  // The private-use character (U+E000) is a character like the euro sign.
  const std::string paste = "\x1b[200~\xc3\xbc\xe2\x82\xac\xee\x80\x80!\x1b[201~";
  struct Case {
    std::string file, saved;
  } cases[] = {
      {"\xe2\x80\x94\n", "\xc3\xbc\xe2\x82\xac\xee\x80\x80!\xe2\x80\x94\n"},  // every character
      {"\xc3\xa4\n", "\xc3\xbc!\xc3\xa4\n"},  // the euro and U+E000 refused
      {"\x84\r\n", "\x81!\x84\r\n"},          // likewise
  };
  for (const Case& c : cases) {
    Load(c.file);
    TypeKeys(paste);
    EXPECT_EQ(Saved(), c.saved);
  }
}

TEST_F(FileEncodings, TheBufferLimitCountsCells) {
  // Two bytes on disk for each of 40000 characters, more than the buffer's bytes.
  std::string wide;
  for (int i = 0; i < 40000; ++i) wide += i % 100 == 99 ? "\n" : "\xc3\xbc";
  drive.Write("wide.pas", wide);
  EXPECT_TRUE(EngineTextFits(engine, "C:\\WIDE.PAS", cb.TextLimit));
  ASSERT_EQ(EngineLoad(engine, cb, "wide"), 0);
  EngineReset(cb);
  EXPECT_EQ(cb.TextLength, 40000 + 400);  // an LF became CR LF
  EXPECT_EQ(EngineSave(engine, cb, false), 0);
  EXPECT_EQ(drive.Read("wide.pas"), wide);
  // Past the limit in cells, it is too large; so is a file of bytes past it on disk.
  std::string tooWide;
  while (tooWide.size() < 2u * cb.TextLimit + 2) tooWide += "\xc3\xbc";
  drive.Write("toowide.pas", tooWide);
  EXPECT_FALSE(EngineTextFits(engine, "C:\\TOOWIDE.PAS", cb.TextLimit));
  EXPECT_EQ(EngineLoad(engine, cb, "toowide"), 2);
  drive.Write("bytes.pas", std::string(cb.TextLimit + 1u, '\x81'));
  EXPECT_FALSE(EngineTextFits(engine, "C:\\BYTES.PAS", cb.TextLimit));
}

TEST_F(FileEncodings, ALineOfAccentsCountsItsCharacters) {
  std::string line;
  for (int i = 0; i < 200; ++i) line += "\xc3\xa9";
  Load(line + "\n");
  EngineEdit(engine, cb, "\x18\x05" + std::string(kDone));  // down and up: the line is entered
  EXPECT_EQ(Body(), std::string(200, '\x82') + "\r\n");
  EXPECT_EQ(Saved(), line + "\n");
}

TEST_F(FileEncodings, TheSplitOfATooLongLineNeverCutsAUtf8Sequence) {
  // The euro sign's three bytes stand in columns 241 to 243: column 242 is inside it.
  const std::string before(241, 'a'), after(60, 'b');
  Load(before + "\xe2\x82\xac" + after + "\n");
  host.Keys({kEsc});  // for "Line too long - CR inserted"
  TypeKeys("");
  EXPECT_EQ(Body(), before + "\r\n\xe2\x82\xac" + after + "\r\n");
}

// A recovery file holds the bytes a save would write; loaded back they give the same cells and
// the same file, BOM and encoding included.
TEST_F(FileEncodings, FileBytesLoadBackAsTheSameBuffer) {
  const std::string files[] = {
      "\xef\xbb\xbf{ Gr\xc3\xbc\xc3\x9f"
      "e }\nend.\n",
      "{ \xe2\x82\xac }\r\nend.\r\n\x1a", "caf\xe9\n"};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Load(file);
    const std::string cells = Body();
    const std::vector<uint8_t> bytes = EngineFileBytes(engine, cb);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), file);
    const FileKind kind = EngineFileKind(cb);
    ASSERT_EQ(EngineLoadBytes(cb, bytes, kind), 0);
    EXPECT_EQ(Body(), cells);
    EXPECT_EQ(Saved(), file);
  }
}

// In a UTF-8 file kept as bytes, Left, Right, Delete, Backspace and overtyping take a character
// whole, and a cursor that Up or Down puts inside one stands on its start, so none of them leaves
// a cut sequence.
TEST_F(FileEncodings, CursorAndDeletionNeverCutAUtf8SequenceInAFileOfBytes) {
  const std::string right = "\x04", left = "\x13", del = "\x07", backspace = "\x7f",
                    end = "\x11\x04", overtype = "\x16", up = "\x05", down = "\x18", typed = "!";
  struct Case {
    const char* what;
    std::string keys, saved;
  } cases[] = {
      {"Right passes the euro sign", right + right + typed, "a\xe2\x82\xac!b\n"},
      {"Left comes back to its start", end + left + left + typed,
       "a!\xe2\x82\xac"
       "b\n"},
      {"Delete takes it whole", right + del, "ab\n"},
      {"Backspace takes it whole", right + right + backspace + typed, "a!b\n"},
      {"Backspace from the end", end + backspace + backspace + typed, "a!\n"},
      {"overtyped whole", overtype + right + typed + overtype, "a!b\n"},
      {"overtyped whole by a character of two bytes", overtype + right + "\x81" + overtype,
       "a\xc3\xbc"
       "b\n"},
      {"Up into it stands on its start", down + right + right + up + typed,
       "a!\xe2\x82\xac"
       "b\n"},
  };
  for (const Case& c : cases) {
    Load(
        "a\xe2\x82\xac"
        "b\nxyz\n");
    ASSERT_EQ(State().fileEncoding, kUtf8BytesText);
    EngineEdit(engine, cb, c.keys + std::string(kDone));
    EXPECT_EQ(Saved(), c.saved + "xyz\n") << c.what;
  }
}

// After a command's first key, or after Ctrl-P, a character code page 437 lacks is that
// character or nothing: never the code page 437 character of its key word's scan code.
TEST_F(FileEncodings, ACharacterCodePage437LacksInsideACommandIsNoOtherCharacter) {
  const std::string euro = "\xe2\x82\xac", bytesFile = euro + "\n", cellsFile = "\xc3\xa4\n";
  struct Case {
    const char* what;
    std::string file, typed, saved;
  } cases[] = {
      {"Ctrl-K and the euro sign: no command", bytesFile, "\x0b" + euro + "!", "!" + bytesFile},
      {"Ctrl-P and the euro sign, in a file of bytes", bytesFile, "\x10" + euro + "!",
       euro + "!" + bytesFile},
      {"Ctrl-K and the euro sign, in a file of cells", cellsFile, "\x0b" + euro + "!",
       "!" + cellsFile},
      {"Ctrl-P and the euro sign, refused in a file of cells", cellsFile, "\x10" + euro + "!",
       "!" + cellsFile},
  };
  for (const Case& c : cases) {
    Load(c.file);
    TypeKeys(c.typed);
    EXPECT_EQ(Saved(), c.saved) << c.what;
  }
}

}  // namespace
}  // namespace korvan
