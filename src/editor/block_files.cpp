// Reading a block file in, writing the block out, and printing, through the DOS services.
#include "editor/block_files.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "editor/blocks.h"
#include "editor/display.h"
#include "editor/engine_files.h"
#include "editor/full_file_name.h"
#include "editor/key_input.h"
#include "editor/line_ends.h"
#include "editor/movement.h"
#include "editor/status_messages.h"
#include "editor/text_buffer.h"
#include "editor/text_encoding.h"
#include "platform/dos_names.h"
#include "platform/machine.h"

namespace korvan {
namespace {

// Room a read leaves free for editing after it.
constexpr int kReadReserve = 500;

struct BlockFileAnswer {
  bool given = false;  // a name to use: not empty, and not stopped at a refused character
  bool fits = false;   // the full name fits BlockFileName; a longer one is not cut
  std::string name;    // the full name, not upper-cased
};

// Prompts on BlockFileText and expands the answer into BlockFileName.
Flow AskBlockFileName(EditRun& run, std::string_view prompt, BlockFileAnswer& answer) {
  EditorState& st = run.st;
  answer = {};
  if (Flow flow = PromptLine(run, prompt, ValueOf(st.BlockFileText)); flow != Flow::kContinue) {
    return flow;
  }
  if (st.BlockFileText.length == 0) return Flow::kContinue;
  std::string_view typed(reinterpret_cast<const char*>(st.BlockFileText.chars.data()),
                         st.BlockFileText.length);
  ExpandedName expanded = ExpandFileName(run.machine.dos, typed, st.defaultExtension.data());
  if (expanded.stoppedAtRefused) return Flow::kContinue;
  answer.given = true;
  answer.name = std::move(expanded.text);
  answer.fits = answer.name.size() < st.BlockFileName.size();
  std::fill(st.BlockFileName.begin(), st.BlockFileName.end(), 0);
  if (answer.fits) std::copy(answer.name.begin(), answer.name.end(), st.BlockFileName.begin());
  return Flow::kContinue;
}

// Reads up to `count` bytes; false on a read error.
bool ReadUpTo(Dos& dos, uint16_t handle, uint8_t* into, uint16_t count, uint16_t& total) {
  total = 0;
  while (total < count) {
    uint16_t done = 0;
    if (dos.Read(handle, into + total, static_cast<uint16_t>(count - total), done) != kDosOk) {
      return false;
    }
    if (done == 0) break;
    total = static_cast<uint16_t>(total + done);
  }
  return true;
}

// Reads the open file into room made at the insertion point; the room's unused rest goes away.
Flow ReadIntoText(EditRun& run, uint16_t handle, const std::string& name) {
  EditorState& st = run.st;
  Dos& dos = run.machine.dos;
  uint16_t point = 0;
  Flow flow = TakeInsertionPoint(run, point);
  int room = static_cast<int>(run.cb.TextLimit) - st.textEnd - kReadReserve;
  if (flow == Flow::kContinue && room <= 0) flow = FailWith(run, "ERROR: Out of space");
  const auto n = static_cast<uint16_t>(std::max(room, 0));
  if (flow == Flow::kContinue) flow = InsertRoom(run, point, n);
  if (flow != Flow::kContinue) {
    dos.Close(handle);
    return flow;
  }
  uint8_t* into = run.text + point;
  uint16_t total = 0;
  bool read = ReadUpTo(dos, handle, into, n, total);
  dos.Close(handle);
  if (!read) {
    RemoveText(run, point, n);
    return FailWith(run, "Error reading file " + DosUpper(name));
  }
  // As for a whole file, only an end mark ends the text read; a 1Ah with text after it is kept.
  size_t length = LengthBeforeEndMark({into, total});
  const uint8_t encoding = EncodingOfBlockFile({into, length});
  // A byte order mark says the file is UTF-8; it is no character of the block.
  if (encoding == kUtf8BytesText && StartsWithUtf8Bom({into, length})) {
    length -= sizeof kUtf8Bom;
    std::memmove(into, into + sizeof kUtf8Bom, length);
  }
  // The block file's characters as the buffer's file holds them.
  Conversion converted =
      total == n ? Conversion::kNoRoom : ConvertText(into, length, n, encoding, st.fileEncoding);
  if (converted == Conversion::kNoCell) {
    RemoveText(run, point, n);
    return FailWith(run, "Characters outside code page 437 in " + DosUpper(name));
  }
  // Lines that end with LF alone, as Linux files have them, come in as CR LF; where CR LF pairs
  // end the lines, a lone LF is a character of its line.
  const bool lfOnly = IsLfOnlyText({into, length});
  size_t lone = lfOnly ? CountLoneLfs({into, length}) : 0;
  if (converted == Conversion::kNoRoom || length + lone > n) {
    RemoveText(run, point, n);
    return FailWith(run, "ERROR: Out of space");
  }
  if (lfOnly) ExpandLoneLfs(into, length);
  length += lone;
  st.blockBegin = point;
  st.blockEnd = static_cast<uint16_t>(point + length);
  run.cb.ModeFlags |= kBlockShownMode;
  RemoveText(run, st.blockEnd, static_cast<uint16_t>(n - length));
  RedrawAllRows(run);
  return GoToPosition(run, st.blockBegin);
}

// The block as the buffer's file is kept: in its encoding and line ends, with the end mark 1Ah
// when the file has one (never to a device).
std::vector<uint8_t> BlockBytes(const EditRun& run, bool device) {
  const EditorState& st = run.st;
  const auto length = static_cast<uint16_t>(st.blockEnd - st.blockBegin);
  // A block gets no byte order mark: it may go into the middle of another file.
  return FileBytesOf(
      {run.text + st.blockBegin, length},
      {st.fileLineEnds == kLfOnlyFile, !st.fileWithoutEndMark && !device, st.fileEncoding, false});
}

// Writes the block to the named file, which only a complete block replaces, or to a device.
DosSaveStep WriteBlock(EditRun& run, const std::string& name) {
  Dos& dos = run.machine.dos;
  const bool device = dos.IsDeviceName(name);
  std::vector<uint8_t> bytes = BlockBytes(run, device);
  uint16_t error = 0;
  if (!device) return dos.SaveWhole(name, bytes, false, error);
  uint16_t handle = 0;
  if (dos.Create(name, 0, handle) != kDosOk) return DosSaveStep::kCreate;
  // Encoded UTF-8 may pass what one DOS write takes.
  bool written = true;
  for (size_t at = 0; at < bytes.size() && written; at += 0x8000) {
    auto count = static_cast<uint16_t>(std::min<size_t>(bytes.size() - at, 0x8000));
    uint16_t done = 0;
    written = dos.Write(handle, bytes.data() + at, count, done) == kDosOk && done == count;
  }
  bool closed = dos.Close(handle) == kDosOk;
  return written && closed ? DosSaveStep::kDone : DosSaveStep::kWrite;
}

}  // namespace

Flow ReadBlockFromFile(EditRun& run) {
  Dos& dos = run.machine.dos;
  for (;;) {
    BlockFileAnswer answer;
    if (Flow flow = AskBlockFileName(run, "Read block from file", answer);
        flow != Flow::kContinue || !answer.given) {
      return flow;
    }
    uint16_t handle = 0;
    if (answer.fits && dos.Open(answer.name, DosOpenMode::kRead, handle) == kDosOk) {
      SetModified(run);
      return ReadIntoText(run, handle, answer.name);
    }
    ShowEndingMessage(run, "File " + DosUpper(answer.name) + " not found", kErrorAttr);
  }
}

Flow WriteBlockToFile(EditRun& run) {
  EditorState& st = run.st;
  Dos& dos = run.machine.dos;
  if (!BlockShown(run)) return Flow::kContinue;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  LoadAndDrawLine(run);
  if (!BlockValid(st)) return Flow::kContinue;
  if (Flow flow = StoreLine(run, std::max<int>(ContentEnd(st), st.CursorCell));
      flow != Flow::kContinue) {
    return flow;
  }
  LoadAndDrawLine(run);
  for (;;) {
    BlockFileAnswer answer;
    if (Flow flow = AskBlockFileName(run, "Write block to file", answer);
        flow != Flow::kContinue || !answer.given) {
      return flow;
    }
    std::string shown = DosUpper(answer.name);
    uint16_t handle = 0;
    if (answer.fits && dos.Open(answer.name, DosOpenMode::kRead, handle) == kDosOk) {
      dos.Close(handle);
      if (AskYesNo(run, "Overwrite old " + shown) == 'N') continue;
    }
    if (answer.fits) {
      ClearStatusRow(run);
      DosSaveStep step = WriteBlock(run, answer.name);
      if (step == DosSaveStep::kDone) return Flow::kContinue;
      if (step != DosSaveStep::kCreate) return FailWith(run, "Disk full");
    }
    ShowEndingMessage(run, "Unable to create " + shown, kErrorAttr);
  }
}

Flow PrintMarkedBlock(EditRun& run) {
  EditorState& st = run.st;
  if (Flow flow = StoreLine(run); flow != Flow::kContinue) return flow;
  DrawPendingRows(run, false);
  ClearStatusRow(run);
  StatusWrite(run, "Printing", kHighlightAttr);
  bool block = BlockShown(run) && BlockValid(st);
  uint16_t from = block ? st.blockBegin : 0;
  uint16_t to = block ? st.blockEnd : st.textEnd;
  Dos& dos = run.machine.dos;
  // A printer that takes nothing (no spooler and no printer file) is said, never passed over:
  // otherwise the text would be lost while the user thinks it printed.
  bool taken = true;
  for (uint16_t at = from; at < to && taken; ++at) {
    uint16_t done = 0;
    taken = dos.Write(kDosStdPrn, run.text + at, 1, done) == kDosOk;
    // Only a key from the keyboard stops the printing: the host's queued keys are commands.
    if (RawKeyWaiting(run)) {
      if (ReadRawKey(run) == 0) ReadRawKey(run);  // the scan code of an extended key
      break;
    }
  }
  // The printed text is one job, handed to the spooler now so that its refusal can be said.
  if (dos.Commit(kDosStdPrn) != kDosOk) taken = false;
  if (!taken) return FailWith(run, "Printer error");
  return Flow::kContinue;
}

}  // namespace korvan
