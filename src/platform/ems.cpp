// The EMS driver over a memfd: store page n is the file's bytes n x 16 KB onwards, and the
// frame is a reserved 64 KB of address space whose four parts are mapped onto store pages.
#include "platform/ems.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace korvan {

Ems::Ems(uint32_t kb) {
  // A page is 16 KB and a remainder is dropped: 100 KB gives 6 pages. The cap keeps page numbers
  // and counts within 16 bits.
  uint32_t pages = std::min<uint32_t>(kb / 16, 0xFFFF);
  if (pages == 0) return;
  fd_ = memfd_create("korvan-ems", MFD_CLOEXEC);
  if (fd_ < 0) return;
  // The file is given its length but no content, so the host spends memory only on pages that are
  // touched.
  if (ftruncate(fd_, static_cast<off_t>(pages) * kPageBytes) != 0) {
    close(fd_);
    fd_ = -1;
    return;
  }
  // Reserves the frame as one block, so that the fixed mappings made later replace only address
  // space this object owns. `frame_` is set only once everything has succeeded.
  void* frame =
      mmap(nullptr, kFrameBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (frame == MAP_FAILED) {
    close(fd_);
    fd_ = -1;
    return;
  }
  frame_ = static_cast<uint8_t*>(frame);
  totalPages_ = static_cast<uint16_t>(pages);
  // Lowest pages first, as a driver hands them out.
  for (uint32_t p = pages; p-- > 0;) freeStore_.push_back(static_cast<uint16_t>(p));
  handles_[0].open = true;  // the system handle, with no pages
}

Ems::~Ems() {
  if (frame_ != nullptr) munmap(frame_, kFrameBytes);
  if (fd_ >= 0) close(fd_);
}

// MAP_FIXED swaps what lies at the address while the address itself stays the same. Store pages
// are mapped shared, so one page shown in two parts has the same bytes in both; a negative page
// puts fresh zeroed memory there. Pre: the frame exists and `physical` is in range.
bool Ems::MapStorePage(int physical, int32_t storePage) noexcept {
  void* at = frame_ + physical * kPageBytes;
  void* got = storePage < 0 ? mmap(at, kPageBytes, PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
                            : mmap(at, kPageBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED,
                                   fd_, static_cast<off_t>(storePage) * kPageBytes);
  if (got == MAP_FAILED) return false;
  // Recorded only after success, because Map and RestoreMap skip the host call when this already
  // holds the wanted page.
  mapped_[physical] = storePage;
  return true;
}

Ems::Handle* Ems::Get(uint16_t handle) noexcept {
  if (handle >= kMaxHandles || !handles_[handle].open) return nullptr;
  return &handles_[handle];
}

uint8_t Ems::Status() const noexcept {
  return Present() ? kEmsOk : kEmsSoftwareFailure;
}

uint8_t Ems::PageFrame(uint16_t& segment) const noexcept {
  segment = 0;
  if (!Present()) return kEmsSoftwareFailure;
  segment = kFrameSegment;
  return kEmsOk;
}

uint8_t Ems::PageCounts(uint16_t& freePages, uint16_t& totalPages) const noexcept {
  freePages = totalPages = 0;
  if (!Present()) return kEmsSoftwareFailure;
  freePages = static_cast<uint16_t>(freeStore_.size());
  totalPages = totalPages_;
  return kEmsOk;
}

uint8_t Ems::Allocate(uint16_t pages, uint16_t& handle) {
  handle = 0;
  if (!Present()) return kEmsSoftwareFailure;
  if (pages == 0) return kEmsZeroPages;
  if (pages > totalPages_) return kEmsMoreThanTotal;
  // Checked before anything is taken, so the loop below cannot run out halfway and there is
  // nothing to undo.
  if (pages > freeStore_.size()) return kEmsMoreThanFree;
  // Starts at 1, since handle 0 is the system handle.
  for (int i = 1; i < kMaxHandles; ++i) {
    if (handles_[i].open) continue;
    Handle& h = handles_[i];
    h = Handle{};
    h.open = true;
    for (uint16_t n = 0; n < pages; ++n) {
      // The free list is a stack with the lowest page on top at first: a first request for three
      // pages gets 0, 1 and 2. Later, the page freed last goes out first.
      h.pages.push_back(freeStore_.back());
      freeStore_.pop_back();
    }
    handle = static_cast<uint16_t>(i);
    return kEmsOk;
  }
  return kEmsNoMoreHandles;
}

uint8_t Ems::Map(uint16_t handle, uint16_t logicalPage, uint8_t physicalPage) noexcept {
  if (!Present()) return kEmsSoftwareFailure;
  Handle* h = Get(handle);
  if (h == nullptr) return kEmsInvalidHandle;
  if (physicalPage >= kPhysicalPages) return kEmsPhysicalPageOutOfRange;
  // -1 stands for a part showing no store page. Unmapping still needs a valid handle, as the
  // checks above come first.
  int32_t store = -1;
  if (logicalPage != kUnmap) {
    if (logicalPage >= h->pages.size()) return kEmsLogicalPageOutOfRange;
    // Logical pages index the handle's own list: with store pages 4, 5 and 6, logical page 2 is
    // store page 6.
    store = h->pages[logicalPage];
  }
  if (mapped_[physicalPage] == store) return kEmsOk;
  return MapStorePage(physicalPage, store) ? kEmsOk : kEmsSoftwareFailure;
}

uint8_t Ems::Free(uint16_t handle) {
  if (!Present()) return kEmsSoftwareFailure;
  Handle* h = Get(handle);
  if (h == nullptr) return kEmsInvalidHandle;
  // A handle holding a saved map must have it restored before it can be freed.
  if (h->mapSaved) return kEmsMapContextInUse;
  for (uint16_t store : h->pages) {
    // The same page may be shown in several parts, so all are searched; one left mapped would show
    // the memory of the page's next owner.
    for (int p = 0; p < kPhysicalPages; ++p)
      if (mapped_[p] == store) MapStorePage(p, -1);
    // The page's memory goes back to the host; the next owner finds it zeroed.
    fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
              static_cast<off_t>(store) * kPageBytes, kPageBytes);
    freeStore_.push_back(store);
  }
  // Handle 0 stays open with no pages, as a driver's system handle does.
  if (handle != 0)
    *h = Handle{};
  else
    h->pages.clear();
  return kEmsOk;
}

uint8_t Ems::SaveMap(uint16_t handle) {
  if (!Present()) return kEmsSoftwareFailure;
  Handle* h = Get(handle);
  if (h == nullptr) return kEmsInvalidHandle;
  if (h->mapSaved) return kEmsMapAlreadySaved;
  // Saves all parts of the frame, whichever handles their pages belong to; the handle only names
  // the place where the map is kept.
  h->savedMap = mapped_;
  h->mapSaved = true;
  return kEmsOk;
}

uint8_t Ems::RestoreMap(uint16_t handle) noexcept {
  if (!Present()) return kEmsSoftwareFailure;
  Handle* h = Get(handle);
  if (h == nullptr) return kEmsInvalidHandle;
  if (!h->mapSaved) return kEmsNoSavedMap;
  // The saved map is used up even if a mapping below fails; the handle can then save again or be
  // freed.
  h->mapSaved = false;
  for (int p = 0; p < kPhysicalPages; ++p) {
    int32_t store = h->savedMap[p];
    // A page freed since the map was saved is not shown again.
    if (store >= 0 && std::find(freeStore_.begin(), freeStore_.end(), store) != freeStore_.end())
      store = -1;
    if (mapped_[p] != store && !MapStorePage(p, store)) return kEmsSoftwareFailure;
  }
  return kEmsOk;
}

uint16_t Ems::HandlesInUse() const noexcept {
  if (!Present()) return 0;
  // The system handle counts as well, so a driver with nothing allocated reports 1.
  return static_cast<uint16_t>(
      std::count_if(handles_.begin(), handles_.end(), [](const Handle& h) { return h.open; }));
}

uint8_t Ems::HandlePages(uint16_t handle, uint16_t& pages) const noexcept {
  pages = 0;
  if (!Present()) return kEmsSoftwareFailure;
  if (handle >= kMaxHandles || !handles_[handle].open) return kEmsInvalidHandle;
  pages = static_cast<uint16_t>(handles_[handle].pages.size());
  return kEmsOk;
}

}  // namespace korvan
