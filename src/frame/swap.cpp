// The swap facility over the emulated PC's EMS driver and DOS file services.
#include "frame/swap.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/program.h"
#include "platform/dos_names.h"
#include "platform/exit_steps.h"
#include "platform/machine.h"
#include "platform/private_directory.h"
#include "platform/program_exec.h"
#include "platform/string_helpers.h"

namespace korvan {

namespace {

constexpr uint32_t kDiskChunk = 32768;
// What the arena holds while the child has the memory: anything the read-back fails to
// overwrite shows.
constexpr uint8_t kGoneByte = 0xF6;

uint64_t Checksum(const uint8_t* bytes, uint32_t count) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t i = 0; i < count; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

constexpr int kMaxNumberedSwapFiles = 99;

// The swap file's header: this mark and the maker's process id in decimal, blank-padded.
constexpr std::string_view kSwapMark = "KORVAN swap of process ";
constexpr uint32_t kHeaderBytes = kSwapHeaderBytes;

std::string SwapHeader() {
  std::string header = std::string(kSwapMark) + std::to_string(getpid());
  header.resize(kHeaderBytes, ' ');
  return header;
}

// `name` (i = 0) or its i-th numbered name, NAME.W01 to NAME.W99.
std::string SwapFileCandidate(std::string_view name, int i) {
  if (i == 0) return std::string(name);
  char extension[8];
  std::snprintf(extension, sizeof extension, ".W%02d", i);
  return WithExtension(name, extension);
}

// Creates the swap file under `name` or, when a file of the user's (in any case) or a device
// has that name, under the first free one of NAME.W01 to NAME.W99: whatever is there is never
// written over, and the release deletes only what was created here. `created` gets the name.
bool CreateSwapFile(Dos& dos, std::string_view name, uint16_t& handle, std::string& created) {
  for (int i = 0; i <= kMaxNumberedSwapFiles; ++i) {
    std::string candidate = SwapFileCandidate(name, i);
    uint16_t error = dos.CreatePrivate(candidate, kDosHidden | kDosSystem, handle);
    if (error == kDosOk) {
      created = std::move(candidate);
      return true;
    }
    if (error != kDosFileExists) return false;
  }
  return false;
}

// Whether the file `name` is a swap file whose maker no longer runs.
bool StaleSwapFile(Dos& dos, const std::string& name) {
  uint16_t handle = 0;
  if (dos.Open(name, DosOpenMode::kRead, handle) != kDosOk) return false;
  char header[kHeaderBytes] = {};
  uint16_t got = 0;
  bool read = dos.Read(handle, header, kHeaderBytes, got) == kDosOk && got == kHeaderBytes;
  dos.Close(handle);
  std::string_view text(header, got);
  if (!read || !text.starts_with(kSwapMark)) return false;
  text.remove_prefix(kSwapMark.size());
  uint64_t pid = 0;
  return ParseNumber(text.substr(0, text.find(' ')), INT_MAX, pid) &&
         ProcessGone(static_cast<long>(pid));
}

}  // namespace

struct SwapFacility::State {
  explicit State(Machine& m) : machine(m) {}
  Machine& machine;
  uint32_t swapSize = 0;
  bool emsHeld = false;
  uint16_t emsHandle = 0;
  uint16_t frameSegment = 0;
  bool diskHeld = false;
  uint16_t fileHandle = 0;
  std::string fileName;
  bool swappedOut = false;  // the child has the memory
  uint64_t sum = 0;         // of the image written out

  void Release();
  bool WriteOut(uint8_t* image);
  bool ReadBackDisk(uint8_t* image);
  bool ReadBackEms(uint8_t* image);
};

void SwapFacility::State::Release() {
  if (emsHeld) {
    // A read-back cut short leaves the page map saved under the handle, which a driver will
    // not free until the map is taken back.
    if (machine.ems.Free(emsHandle) == kEmsMapContextInUse) {
      machine.ems.RestoreMap(emsHandle);
      machine.ems.Free(emsHandle);
    }
    emsHeld = false;
  } else if (diskHeld) {
    machine.dos.Close(fileHandle);
    machine.dos.SetAttributes(fileName, 0);
    machine.dos.Delete(fileName);
    diskHeld = false;
  }
}

void SwapFacility::RemoveStaleSwapFiles(std::string_view fileName) {
  Dos& dos = state_->machine.dos;
  for (int i = 0; i <= kMaxNumberedSwapFiles; ++i) {
    std::string name = SwapFileCandidate(fileName, i);
    if (!StaleSwapFile(dos, name)) continue;
    dos.SetAttributes(name, 0);
    dos.Delete(name);
  }
}

bool SwapFacility::State::WriteOut(uint8_t* image) {
  if (emsHeld) {
    Ems& ems = machine.ems;
    ems.SaveMap(emsHandle);  // its result does not matter
    bool ok = true;
    for (uint32_t done = 0, page = 0; done < swapSize; done += Ems::kPageBytes, ++page) {
      if (ems.Map(emsHandle, static_cast<uint16_t>(page), 0) != kEmsOk) {
        ok = false;
        break;
      }
      std::memcpy(ems.Frame(), image + done, std::min(Ems::kPageBytes, swapSize - done));
    }
    // Also after a failure, so that the edit buffer mapped before stays in the frame.
    ems.RestoreMap(emsHandle);
    return ok;
  }
  if (diskHeld) {
    Dos& dos = machine.dos;
    uint32_t position = 0;
    if (dos.Seek(fileHandle, DosSeekFrom::kStart, 0, position) != kDosOk) return false;
    const std::string header = SwapHeader();
    uint16_t headerWritten = 0;
    if (dos.Write(fileHandle, header.data(), kHeaderBytes, headerWritten) != kDosOk ||
        headerWritten != kHeaderBytes) {
      return false;
    }
    for (uint32_t done = 0; done < swapSize; done += kDiskChunk) {
      uint16_t count = static_cast<uint16_t>(std::min(kDiskChunk, swapSize - done));
      uint16_t written = 0;
      if (dos.Write(fileHandle, image + done, count, written) != kDosOk || written != count)
        return false;
    }
    // Closing a duplicate makes DOS write the file out.
    uint16_t twin = 0;
    if (dos.Duplicate(fileHandle, twin) == kDosOk) dos.Close(twin);
    return true;
  }
  return false;
}

bool SwapFacility::State::ReadBackDisk(uint8_t* image) {
  Dos& dos = machine.dos;
  uint32_t position = 0;
  if (dos.Seek(fileHandle, DosSeekFrom::kStart, kHeaderBytes, position) != kDosOk) return false;
  for (uint32_t done = 0; done < swapSize; done += kDiskChunk) {
    uint16_t count = static_cast<uint16_t>(std::min(kDiskChunk, swapSize - done));
    uint16_t got = 0;
    if (dos.Read(fileHandle, image + done, count, got) != kDosOk || got != count) return false;
  }
  return true;
}

bool SwapFacility::State::ReadBackEms(uint8_t* image) {
  Ems& ems = machine.ems;
  ems.SaveMap(emsHandle);
  for (uint32_t done = 0, page = 0; done < swapSize; done += Ems::kPageBytes, ++page) {
    if (ems.Map(emsHandle, static_cast<uint16_t>(page), 0) != kEmsOk) {
      ems.RestoreMap(emsHandle);
      return false;
    }
    std::memcpy(image + done, ems.Frame(), std::min(Ems::kPageBytes, swapSize - done));
  }
  ems.RestoreMap(emsHandle);
  return true;
}

SwapFacility::SwapFacility(Machine& machine) : state_(std::make_shared<State>(machine)) {
  machine.exitSteps.Register([state = state_] { state->Release(); });
}

SwapFacility::~SwapFacility() {
  state_->Release();
}

uint32_t SwapFacility::SwapSize() const noexcept {
  return state_->swapSize;
}
bool SwapFacility::EmsHeld() const noexcept {
  return state_->emsHeld;
}
bool SwapFacility::DiskHeld() const noexcept {
  return state_->diskHeld;
}

void SwapFacility::ReleaseSwap() {
  state_->Release();
}

bool SwapFacility::PrepareSwap(uint32_t heapEnd, std::string_view fileName) {
  State& s = *state_;
  Machine& m = s.machine;
  if (s.emsHeld || s.diskHeld) return false;
  uint32_t start = m.memory.HeapLinear(0);
  uint32_t end = std::min(heapEnd, m.memory.HeapTopLinear());
  if (end <= start) return false;
  s.swapSize = end - start;

  uint16_t device = 0;
  if (m.dos.Open("EMMXXXX0", DosOpenMode::kReadWrite, device) == kDosOk) {
    m.dos.Close(device);
    uint32_t pages = (s.swapSize + Ems::kPageBytes - 1) / Ems::kPageBytes;
    if (pages <= 0xFFFF && m.ems.Allocate(static_cast<uint16_t>(pages), s.emsHandle) == kEmsOk) {
      s.emsHeld = true;
      if (m.ems.PageFrame(s.frameSegment) == kEmsOk && s.frameSegment != 0) return true;
      m.ems.Free(s.emsHandle);
      s.emsHeld = false;
    }
  }

  if (fileName.empty()) return false;
  uint8_t drive = 0;
  if (fileName.size() >= 2 && fileName[1] == ':') {
    char letter = fileName[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    drive = static_cast<uint8_t>(letter - 'A' + 1);
  }
  DosDiskFree free;
  if (m.dos.DiskFree(drive, free) != kDosOk || free.FreeBytes() <= s.swapSize) return false;
  if (!CreateSwapFile(m.dos, fileName, s.fileHandle, s.fileName)) return false;
  s.diskHeld = true;
  return true;
}

uint16_t SwapFacility::SwapExec(std::string_view program, std::string_view tail) {
  State& s = *state_;
  Machine& m = s.machine;
  uint8_t* image = m.heap.Base();
  if (!s.emsHeld && !s.diskHeld) return 1;
  s.sum = Checksum(image, s.swapSize);
  if (!s.WriteOut(image)) return 1;

  // The memory is the child's now.
  std::memset(image, kGoneByte, s.swapSize);
  s.swappedOut = true;
  uint16_t result = ExecProgram(m, program.substr(0, kExecPathMax), tail.substr(0, kExecTailMax));

  if (!TakeBackImage()) EndProgram(s.diskHeld ? kExitSwapFileUnreadable : kExitSwapEmsUnmappable);
  m.host.ActOnStop();
  return result;
}

bool SwapFacility::TakeBackImage() {
  State& s = *state_;
  if (!s.swappedOut) return true;
  uint8_t* image = s.machine.heap.Base();
  bool whole = s.diskHeld ? s.ReadBackDisk(image) : s.ReadBackEms(image);
  if (!whole || Checksum(image, s.swapSize) != s.sum) return false;
  s.swappedOut = false;
  return true;
}

}  // namespace korvan
