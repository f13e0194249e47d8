// The record host and engine share for one edit buffer, and the environment and display records
// it names. The host owns the ControlBlock; EngineInit fills it and allocates what it points to.
#pragma once

#include <cstdint>
#include <functional>

namespace korvan {

struct KeyTables;
class UndoHistory;

// ModeFlags bits.
inline constexpr uint16_t kInsertMode = 0x01;
inline constexpr uint16_t kAutoIndentMode = 0x02;
inline constexpr uint16_t kFixedTabsMode = 0x08;
inline constexpr uint16_t kBlockShownMode = 0x10;

// EditorExitCode of the engine's own "done" command; 0 to 254 are HostKeyList slots.
inline constexpr uint16_t kExitDone = 0xFFFF;

// Called on every keyboard poll with 1 when the lock state changed since the previous poll
// (another value otherwise) and the lock bits; `awaitingKey` when the engine is about to wait for
// a key between commands, with none waiting. The result is the longest the engine may then wait
// before calling it again, in milliseconds; kIdleUntilInput: until a key or a lock key comes.
using IdleProcedure = std::function<int(uint16_t changed, uint16_t locks, bool awaitingKey)>;
inline constexpr int kIdleUntilInput = -1;

// The four text attributes of an attribute set, in this order.
enum TextAttribute : uint8_t { kNormalAttr, kHighlightAttr, kBlockAttr, kErrorAttr };

struct DisplayRecord {
  uint8_t unused = 1;
  uint8_t OuterWindow[4] = {0, 0, 79, 24};  // left, top, right, bottom
  uint8_t VideoMode = 0xFF;                 // FFh: keep the current mode
  uint8_t SnowCheck = 0;                    // FFh: wait for retrace before each write
  uint8_t MonoAttrs[4] = {};
  uint8_t BwAttrs[4] = {};
  uint8_t ColorAttrs[4] = {};
};

struct EnvironmentRecord {
  uint8_t unused[3] = {4, 0, 0x41};
  uint8_t DelayFactor = 5;
  DisplayRecord* DisplayRef = nullptr;
  KeyTables* KeyTablesRef = nullptr;
  char* DefaultExtRef = nullptr;  // 8 bytes, zero-terminated
};

inline constexpr int kFileNameBytes = 72;
inline constexpr int kKeyQueueBytes = 256;
inline constexpr int kErrorListBytes = 8;
inline constexpr int kDefaultExtBytes = 8;

// All offsets count bytes from TextRef whenever the host can see them (between edit runs).
// BufferRef stands for the paragraph number of the buffer memory: it is the buffer's first
// byte, on a paragraph boundary inside MemoryRef.
struct ControlBlock {
  uint8_t WindowLeft = 0, WindowTop = 0, WindowRight = 79, WindowBottom = 24;
  uint8_t* BufferRef = nullptr;
  uint16_t BufferBytes = 0;
  uint16_t ModeFlags = 0;
  // The host asks for syntax colours: a Pascal file is then shown in them (non-zero).
  uint8_t SyntaxColors = 0;
  char* FileNameRef = nullptr;     // kFileNameBytes, zero-terminated full name
  uint8_t* KeyQueueRef = nullptr;  // kKeyQueueBytes, zero-terminated key bytes
  uint8_t* ErrorListRef = nullptr;
  const void* ErrorTextProc = nullptr;
  const IdleProcedure* IdleProc = nullptr;  // the engine's forwarding entry, or nil
  uint8_t* TextRef = nullptr;
  uint16_t TextLimit = 0;
  // The host file the buffer's name was found to be at its load (or first save), so that a
  // save writes that file and no other; 0: none yet. Kept by the DOS services.
  uint32_t HostFileId = 0;
  EnvironmentRecord* EnvironmentRef = nullptr;
  const uint8_t* HostKeysRef = nullptr;  // the HostKeyList in the packed table format
  uint16_t TextLength = 0;
  uint16_t CursorOffset = 0;
  uint16_t BlockBeginOffset = 0;
  uint16_t BlockEndOffset = 0;
  uint16_t ModifiedFlag = 0;
  // Counts the changes to the text, as ModifiedFlag records the first: the host tells from it
  // whether the text changed since it last looked.
  uint32_t ChangeCount = 0;
  uint8_t* MemoryRef = nullptr;
  // The buffer's undo history, in host memory and owned by the host; nil: none is kept.
  UndoHistory* UndoRef = nullptr;
};

// Every change to a buffer's text passes here.
inline void MarkModified(ControlBlock& cb) {
  cb.ModifiedFlag |= 1;
  ++cb.ChangeCount;
}

}  // namespace korvan
