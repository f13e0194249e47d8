// EngineInit, EngineReset, EngineEdit, EngineFileName and EngineDone.
#include "editor/engine_interface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editor/edit_loop.h"
#include "editor/editor_engine.h"
#include "editor/editor_state.h"
#include "editor/undo_history.h"
#include "platform/machine.h"

namespace korvan {
namespace {

// Sets up, clears, runs and tears down one edit buffer, whose state is spread over a ControlBlock,
// small heap records and one large memory block. EngineInit gets the block and records, fills the
// records, then has InitState build an EditorState at the block's start with the text behind it.
// EngineReset, EngineEdit and EngineDone rely on that layout, so EngineInit must have returned 0
// first. The heap, key tables and idle hook belong to the engine, which must outlive the buffer.
template <class T>
T* AllocateRecord(HeapArena& heap) {
  uint8_t* memory = heap.Allocate(sizeof(T));
  return memory == nullptr ? nullptr : new (memory) T{};
}

// The display record and extension are reachable only through the environment record, so they go
// before it. The pointers are nulled so that none is left to freed memory.
void FreeRecords(HeapArena& heap, ControlBlock& cb) {
  if (cb.EnvironmentRef != nullptr) {
    heap.Free(reinterpret_cast<uint8_t*>(cb.EnvironmentRef->DisplayRef));
    heap.Free(reinterpret_cast<uint8_t*>(cb.EnvironmentRef->DefaultExtRef));
    heap.Free(reinterpret_cast<uint8_t*>(cb.EnvironmentRef));
  }
  heap.Free(reinterpret_cast<uint8_t*>(cb.FileNameRef));
  heap.Free(cb.KeyQueueRef);
  heap.Free(cb.ErrorListRef);
  cb.EnvironmentRef = nullptr;
  cb.FileNameRef = nullptr;
  cb.KeyQueueRef = cb.ErrorListRef = nullptr;
}

// The engine's own part of EngineInit: the records copied into a cleared EditorState.
void InitState(EditorEngine& engine, ControlBlock& cb) {
  // The state is built in place at the start of the buffer memory, so it has no allocation of its
  // own and goes when that memory is freed.
  EditorState& st = *new (cb.BufferRef) EditorState{};
  const EnvironmentRecord& env = *cb.EnvironmentRef;
  const DisplayRecord& display = *env.DisplayRef;
  bool color = AdapterHasColor(engine.machine.config.adapter);
  const uint8_t* attrs = color ? display.ColorAttrs : display.MonoAttrs;
  std::copy_n(attrs, 4, st.attributes.begin());
  std::copy_n(display.OuterWindow, 4, st.OuterWindow.begin());
  st.snowCheck = display.SnowCheck;
  st.DelayFactor = env.DelayFactor;
  // At most kDefaultExtBytes - 1 characters are copied; the last byte stays zero from the cleared
  // state and ends the string.
  std::strncpy(st.defaultExtension.data(), env.DefaultExtRef, kDefaultExtBytes - 1);
  st.RedrawFrom = 1;
  st.pendingScan = kNoPendingScan;
  st.screenOutput = true;
}

}  // namespace

uint8_t EngineInit(EditorEngine& engine, ControlBlock& cb, const EngineInitArgs& args) {
  HeapArena& heap = engine.machine.heap;
  cb.BufferBytes = args.bufferBytes;
  uint8_t* memory = args.suppliedMemory;
  if (memory != nullptr) {
    if (heap.LargestFree() <= engine.heapReserve) return 1;
  } else {
    // The 15 spare bytes leave room to move the start up to a paragraph boundary.
    uint32_t bytes = uint32_t{args.bufferBytes} + 15;
    if (heap.LargestFree() <= bytes) return 1;
    memory = heap.Allocate(bytes);
    if (memory == nullptr) return 1;
    // The reserve is measured again after the allocation, since the buffer itself may have used it
    // up.
    if (heap.LargestFree() <= engine.heapReserve) {
      heap.Free(memory);
      return 1;
    }
  }
  cb.MemoryRef = memory;
  auto address = reinterpret_cast<uintptr_t>(memory);
  // Rounds up to a paragraph: with 16-byte paragraphs, an address 5 past a boundary moves up 11,
  // and an aligned one moves 0. MemoryRef keeps the unrounded address, the one to free.
  cb.BufferRef =
      memory + (HeapArena::kParagraph - address % HeapArena::kParagraph) % HeapArena::kParagraph;
  cb.WindowLeft = args.windowLeft;
  cb.WindowTop = args.windowTop;
  cb.WindowRight = args.windowRight;
  cb.WindowBottom = args.windowBottom;
  cb.ModeFlags = args.modeFlags;

  cb.FileNameRef = reinterpret_cast<char*>(heap.Allocate(kFileNameBytes));
  cb.KeyQueueRef = heap.Allocate(kKeyQueueBytes);
  cb.ErrorListRef = heap.Allocate(kErrorListBytes);
  cb.EnvironmentRef = AllocateRecord<EnvironmentRecord>(heap);
  DisplayRecord* display = AllocateRecord<DisplayRecord>(heap);
  auto* extension = reinterpret_cast<char*>(heap.Allocate(kDefaultExtBytes));
  // Hooked up before the null check, so that FreeRecords can find both on failure.
  if (cb.EnvironmentRef != nullptr) {
    cb.EnvironmentRef->DisplayRef = display;
    cb.EnvironmentRef->DefaultExtRef = extension;
  }
  if (cb.FileNameRef == nullptr || cb.KeyQueueRef == nullptr || cb.ErrorListRef == nullptr ||
      cb.EnvironmentRef == nullptr || display == nullptr || extension == nullptr) {
    // Without an environment record FreeRecords cannot reach these two, so they are freed here.
    if (cb.EnvironmentRef == nullptr) {
      heap.Free(reinterpret_cast<uint8_t*>(display));
      heap.Free(reinterpret_cast<uint8_t*>(extension));
    }
    FreeRecords(heap, cb);
    if (args.suppliedMemory == nullptr) heap.Free(memory);
    return 1;
  }
  cb.FileNameRef[0] = 0;
  std::memset(cb.KeyQueueRef, 0, kKeyQueueBytes);
  std::memset(cb.ErrorListRef, 0, kErrorListBytes);
  cb.ErrorTextProc = nullptr;
  if (args.idleProcedure) {
    // The procedure is held by the engine, not the buffer: a later EngineInit with its own idle
    // procedure replaces it for earlier buffers that use the hook too.
    engine.idleProcedure = args.idleProcedure;
    engine.idleForward = [&engine](uint16_t changed, uint16_t locks, bool awaitingKey) {
      return engine.idleProcedure(changed, locks, awaitingKey);
    };
    cb.IdleProc = &engine.idleForward;
  } else {
    cb.IdleProc = nullptr;
  }
  cb.TextLength = cb.CursorOffset = cb.BlockBeginOffset = cb.BlockEndOffset = 0;
  cb.ModifiedFlag = 0;
  // EngineLoad forgets the old id before it identifies a new file, so the field must start at 0,
  // meaning no file.
  cb.HostFileId = 0;
  cb.SyntaxColors = args.syntaxColors ? 1 : 0;
  std::memset(extension, 0, kDefaultExtBytes);
  std::memcpy(extension, args.defaultExtension.data(),
              std::min<size_t>(args.defaultExtension.size(), kDefaultExtBytes - 1));
  display->SnowCheck = args.snowCheck ? 0xFF : 0;
  for (uint8_t* set : {display->MonoAttrs, display->BwAttrs, display->ColorAttrs}) {
    std::copy(args.textColors.begin(), args.textColors.end(), set);
  }
  cb.HostKeysRef = args.hostKeys;
  cb.UndoRef = args.undoHistory;
  if (cb.UndoRef != nullptr) cb.UndoRef->Clear();

  cb.TextRef = cb.BufferRef + kTextStart;
  // The default 65504 bytes give a limit of 62968.
  cb.TextLimit = static_cast<uint16_t>(cb.BufferBytes - 2536);
  cb.EnvironmentRef->KeyTablesRef = &engine.keyTables;
  // Comes last because it copies the colours, snow check and extension out of the records filled
  // above.
  InitState(engine, cb);
  return 0;
}

void EngineReset(ControlBlock& cb) {
  EditorState& st = StateOf(cb);
  cb.ModifiedFlag = 0;
  cb.BlockBeginOffset = cb.BlockEndOffset = 0;
  // These are offsets into the old text and could lie beyond the end of the new one.
  for (uint16_t* tracked : TrackedPositions(st)) *tracked = 0;
  st.LineLoaded = false;
  st.heldLineReported = false;
  // A new text (a load, a reload, a cleared buffer): the history of the old one ends.
  if (cb.UndoRef != nullptr) cb.UndoRef->Clear();
}

uint16_t EngineEdit(EditorEngine& engine, ControlBlock& cb, std::string_view keys) {
  if (!keys.empty()) {
    // Keys beyond the queue's size are dropped, leaving one byte for the ending zero. New keys
    // overwrite the queue from its start; an empty `keys` leaves it untouched.
    size_t n = std::min<size_t>(keys.size(), kKeyQueueBytes - 1);
    std::memcpy(cb.KeyQueueRef, keys.data(), n);
    cb.KeyQueueRef[n] = 0;
  }
  return RunEditRun(engine, cb);
}

std::string EngineFileName(const ControlBlock& cb) {
  return std::string(cb.FileNameRef, strnlen(cb.FileNameRef, kFileNameBytes));
}

void EngineDone(EditorEngine& engine, ControlBlock& cb, bool memorySupplied) {
  HeapArena& heap = engine.machine.heap;
  // `memorySupplied` must match how EngineInit got the memory, as the block does not record it.
  if (!memorySupplied) heap.Free(cb.MemoryRef);
  FreeRecords(heap, cb);
  engine.machine.dos.ForgetFile(cb.HostFileId);
  cb.HostFileId = 0;
  // The history is emptied but not freed, since the host owns it.
  if (cb.UndoRef != nullptr) cb.UndoRef->Clear();
  cb.UndoRef = nullptr;
  cb.MemoryRef = cb.BufferRef = cb.TextRef = nullptr;
}

}  // namespace korvan
