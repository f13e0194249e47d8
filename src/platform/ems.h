// Expanded memory: a LIM EMS 4.0 driver with pages of 16384 bytes and a 64 KB page frame of
// four physical pages. The pages live in one shared-memory object; mapping a logical page puts
// that page itself at its place in the frame (the frame is four views, not a copy), so a map
// costs one system call, the frame is contiguous memory an edit buffer can live in, and a page
// keeps its content however it is mapped. A physical page with nothing mapped shows scratch
// memory that belongs to no page. Functions return 0 or the driver's status code.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace korvan {

// Driver status codes.
inline constexpr uint8_t kEmsOk = 0x00;
inline constexpr uint8_t kEmsSoftwareFailure = 0x80;
inline constexpr uint8_t kEmsInvalidHandle = 0x83;
inline constexpr uint8_t kEmsNoMoreHandles = 0x85;
inline constexpr uint8_t kEmsMapContextInUse = 0x86;
inline constexpr uint8_t kEmsMoreThanTotal = 0x87;
inline constexpr uint8_t kEmsMoreThanFree = 0x88;
inline constexpr uint8_t kEmsZeroPages = 0x89;
inline constexpr uint8_t kEmsLogicalPageOutOfRange = 0x8A;
inline constexpr uint8_t kEmsPhysicalPageOutOfRange = 0x8B;
inline constexpr uint8_t kEmsSaveAreaFull = 0x8C;
inline constexpr uint8_t kEmsMapAlreadySaved = 0x8D;
inline constexpr uint8_t kEmsNoSavedMap = 0x8E;

class Ems {
 public:
  static constexpr uint32_t kPageBytes = 16384;
  static constexpr int kPhysicalPages = 4;
  static constexpr uint32_t kFrameBytes = kPageBytes * kPhysicalPages;
  static constexpr uint16_t kFrameSegment = 0xE000;
  // Handle 0 belongs to the system; a program gets handles 1 to kMaxHandles - 1.
  static constexpr int kMaxHandles = 64;
  static constexpr uint16_t kUnmap = 0xFFFF;

  // `kb` of expanded memory (whole pages); 0, or a host that cannot give the shared memory,
  // means no driver.
  explicit Ems(uint32_t kb);
  ~Ems();
  Ems(const Ems&) = delete;
  Ems& operator=(const Ems&) = delete;

  // Whether the driver is loaded (the "EMMXXXX0" device exists).
  bool Present() const noexcept { return frame_ != nullptr; }

  // 40h: the driver's state. Without a driver every function fails with 80h.
  uint8_t Status() const noexcept;
  // 41h: the frame's segment (E000h); its memory is Frame().
  uint8_t PageFrame(uint16_t& segment) const noexcept;
  // 42h: unallocated and total pages.
  uint8_t PageCounts(uint16_t& freePages, uint16_t& totalPages) const noexcept;
  // 43h: a handle owning `pages` pages (87h more than there are, 88h more than are free, 89h
  // none, 85h no handle left).
  uint8_t Allocate(uint16_t pages, uint16_t& handle);
  // 44h: shows the handle's logical page at physical page 0 to 3 of the frame; logical page
  // FFFFh leaves that physical page unmapped (83h bad handle, 8Ah bad logical page, 8Bh bad
  // physical page).
  uint8_t Map(uint16_t handle, uint16_t logicalPage, uint8_t physicalPage) noexcept;
  // 45h: gives the pages back; the physical pages showing them become unmapped.
  uint8_t Free(uint16_t handle);
  // 47h/48h: keeps the frame's mapping under `handle` and puts it back (8Dh one is kept
  // already, 8Eh none is kept).
  uint8_t SaveMap(uint16_t handle);
  uint8_t RestoreMap(uint16_t handle) noexcept;
  // 4Bh and 4Ch.
  uint16_t HandlesInUse() const noexcept;
  uint8_t HandlePages(uint16_t handle, uint16_t& pages) const noexcept;

  // The 64 KB page frame. Its address never changes; what it shows follows Map. nullptr
  // without a driver.
  uint8_t* Frame() noexcept { return frame_; }

 private:
  struct Handle {
    bool open = false;
    std::vector<uint16_t> pages;  // store pages, by logical page
    bool mapSaved = false;
    std::array<int32_t, kPhysicalPages> savedMap{};
  };
  bool MapStorePage(int physical, int32_t storePage) noexcept;
  Handle* Get(uint16_t handle) noexcept;

  int fd_ = -1;
  uint8_t* frame_ = nullptr;
  uint16_t totalPages_ = 0;
  std::vector<uint16_t> freeStore_;
  std::array<Handle, kMaxHandles> handles_;
  // The store page each physical page shows, -1 for none.
  std::array<int32_t, kPhysicalPages> mapped_{-1, -1, -1, -1};
};

}  // namespace korvan
