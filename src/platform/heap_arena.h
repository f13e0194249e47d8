// Conventional memory: the program's heap, a fixed arena with first-fit allocation of
// paragraph-aligned blocks. Edit buffers, screen copies and lists come from it, so running out
// of memory is a result the program handles, as on a PC with 640 KB.
#pragma once

#include <cstdint>
#include <memory>

namespace korvan {

class HeapArena {
 public:
  static constexpr uint32_t kParagraph = 16;

  // Pre: bytes is at least two paragraphs; it is rounded down to whole paragraphs.
  explicit HeapArena(uint32_t bytes);

  // A block of at least `bytes` bytes, aligned to a paragraph, or nullptr when no free block is
  // large enough.
  uint8_t* Allocate(uint32_t bytes) noexcept;
  // Gives a block back and joins it with free neighbours; nullptr does nothing.
  void Free(uint8_t* block) noexcept;

  // The largest request Allocate can satisfy now, and the sum of all free space.
  uint32_t LargestFree() const noexcept;
  uint32_t TotalFree() const noexcept;
  // The offset just past the highest block in use (0 when none is): the memory above it is
  // what a program run without swapping can have.
  uint32_t UsedTop() const noexcept;

  uint32_t Size() const noexcept { return size_; }
  // The whole arena, block headers included: the image a swap writes out and reads back.
  uint8_t* Base() noexcept { return base_.get(); }
  const uint8_t* Base() const noexcept { return base_.get(); }
  bool Owns(const uint8_t* p) const noexcept { return p >= base_.get() && p < base_.get() + size_; }

 private:
  struct Header;
  Header* At(uint32_t offset) const noexcept;

  struct Release {
    void operator()(uint8_t* p) const noexcept;
  };
  // Zeroed by the system as pages are first touched: the part no block has used takes no memory.
  std::unique_ptr<uint8_t[], Release> base_;
  uint32_t size_;
};

}  // namespace korvan
