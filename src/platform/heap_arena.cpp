// First-fit heap over one arena. Every block starts with a one-paragraph header holding its
// size and its neighbour's, so freeing joins free neighbours on both sides in constant time.
#include "platform/heap_arena.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace korvan {

// Keeps all bookkeeping inside the arena, in headers found by offset from its base. The
// constructor lays down one free block, Allocate splits blocks and Free merges them again. The
// walks start at offset 0 and step by each header's size, so the sizes must always add up to
// size_, and each prevSize must match the block before it.
struct HeapArena::Header {
  uint32_t size;      // whole block, header included, in bytes
  uint32_t prevSize;  // the block before this one; 0 for the first
  uint32_t used;
  uint32_t magic;
};

namespace {
constexpr uint32_t kMagic = 0x4B4F5256;
static_assert(sizeof(uint32_t) * 4 == HeapArena::kParagraph);
}  // namespace

void HeapArena::Release::operator()(uint8_t* p) const noexcept {
  std::free(p);
}

HeapArena::HeapArena(uint32_t bytes) : size_(bytes / kParagraph * kParagraph) {
  base_.reset(static_cast<uint8_t*>(std::calloc(size_ == 0 ? 1 : size_, 1)));
  if (!base_) throw std::bad_alloc();
  *At(0) = Header{size_, 0, 0, kMagic};
}

HeapArena::Header* HeapArena::At(uint32_t offset) const noexcept {
  return reinterpret_cast<Header*>(base_.get() + offset);
}

uint8_t* HeapArena::Allocate(uint32_t bytes) noexcept {
  if (bytes > size_) return nullptr;
  // A request for 20 bytes needs 16 + 32 = 48; one for 0 bytes still gets a paragraph of its own.
  uint32_t need =
      kParagraph + (bytes == 0 ? kParagraph : (bytes + kParagraph - 1) / kParagraph * kParagraph);
  for (uint32_t offset = 0; offset < size_; offset += At(offset)->size) {
    Header* h = At(offset);
    if (h->used || h->size < need) continue;
    uint32_t rest = h->size - need;
    // A remainder must hold a header and one paragraph. With need 48, an 80-byte block splits into
    // 48 and 32, while a 64-byte block is handed out whole.
    if (rest >= 2 * kParagraph) {
      h->size = need;
      *At(offset + need) = Header{rest, need, 0, kMagic};
      uint32_t after = offset + need + rest;
      if (after < size_) At(after)->prevSize = rest;
    }
    h->used = 1;
    return base_.get() + offset + kParagraph;
  }
  return nullptr;
}

void HeapArena::Free(uint8_t* block) noexcept {
  if (block == nullptr || !Owns(block)) return;
  auto offset = static_cast<uint32_t>(block - base_.get()) - kParagraph;
  Header* h = At(offset);
  if (h->magic != kMagic || !h->used) return;
  h->used = 0;
  uint32_t next = offset + h->size;
  if (next < size_ && !At(next)->used) {
    h->size += At(next)->size;
    // This header now lies inside a larger block; without its magic, Free no longer accepts it.
    At(next)->magic = 0;
  }
  if (h->prevSize != 0 && !At(offset - h->prevSize)->used) {
    uint32_t prev = offset - h->prevSize;
    At(prev)->size += h->size;
    h->magic = 0;
    offset = prev;
    h = At(prev);
  }
  // Recomputed because h may now be the previous block: 48 bytes merged into a free 32 before them
  // make the follower's prevSize 80.
  next = offset + h->size;
  if (next < size_) At(next)->prevSize = h->size;
}

uint32_t HeapArena::LargestFree() const noexcept {
  uint32_t largest = 0;
  for (uint32_t offset = 0; offset < size_; offset += At(offset)->size) {
    const Header* h = At(offset);
    if (!h->used && h->size - kParagraph > largest) largest = h->size - kParagraph;
  }
  return largest;
}

uint32_t HeapArena::TotalFree() const noexcept {
  uint32_t total = 0;
  for (uint32_t offset = 0; offset < size_; offset += At(offset)->size) {
    const Header* h = At(offset);
    // One header is deducted per free block, so fragmentation lowers the sum.
    if (!h->used) total += h->size - kParagraph;
  }
  return total;
}

uint32_t HeapArena::UsedTop() const noexcept {
  uint32_t top = 0;
  // Blocks are visited in address order, so the last used one sets the result.
  for (uint32_t offset = 0; offset < size_; offset += At(offset)->size)
    if (At(offset)->used) top = offset + At(offset)->size;
  return top;
}

}  // namespace korvan
