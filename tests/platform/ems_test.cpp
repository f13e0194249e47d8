/*
 * Exercises expanded memory through its window of four pages: pages are allocated to a handle,
 * mapped to one of physical pages 0 to 3, then written or read through the pointer from Frame().
 * Tests stamp pages with patterns and map them elsewhere to prove that content follows the page
 * and not its place in the window. Each test builds its own Ems, sized in KB with 16 KB to a page,
 * so no handle or mapping passes from one test to another.
 */
#include "platform/ems.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvan {
namespace {

// Fills a page seen at `at` with a pattern of its own.
void Stamp(uint8_t* at, uint8_t tag) {
  // The sum wraps at 256, so tag 10 gives 10, 17, 24 and so on. Stamps with different tags differ
  // in every byte.
  for (uint32_t i = 0; i < Ems::kPageBytes; ++i) at[i] = static_cast<uint8_t>(tag + i * 7);
}
bool HasStamp(const uint8_t* at, uint8_t tag) {
  for (uint32_t i = 0; i < Ems::kPageBytes; ++i)
    if (at[i] != static_cast<uint8_t>(tag + i * 7)) return false;
  return true;
}

TEST(Ems, PagesKeepTheirContentAcrossAnySequenceOfMaps) {
  Ems ems(1024);
  ASSERT_TRUE(ems.Present());
  uint16_t segment = 0;
  EXPECT_EQ(ems.PageFrame(segment), kEmsOk);
  EXPECT_EQ(segment, 0xE000);
  uint16_t a = 0, b = 0;
  ASSERT_EQ(ems.Allocate(4, a), kEmsOk);
  ASSERT_EQ(ems.Allocate(6, b), kEmsOk);
  EXPECT_NE(a, b);
  uint8_t* frame = ems.Frame();
  for (uint16_t n = 0; n < 4; ++n) {
    ASSERT_EQ(ems.Map(a, n, static_cast<uint8_t>(n)), kEmsOk);
    Stamp(frame + n * Ems::kPageBytes, static_cast<uint8_t>(10 + n));
  }
  for (uint16_t n = 0; n < 6; ++n) {
    ASSERT_EQ(ems.Map(b, n, 1), kEmsOk);
    Stamp(frame + Ems::kPageBytes, static_cast<uint8_t>(50 + n));
  }
  // Pages 0, 2 and 3 of a are still in place; page 1 of a was replaced by b's pages.
  EXPECT_TRUE(HasStamp(frame, 10));
  EXPECT_TRUE(HasStamp(frame + 3 * Ems::kPageBytes, 13));
  // Any page at any physical page, the same page twice, and back.
  ASSERT_EQ(ems.Map(a, 1, 3), kEmsOk);
  ASSERT_EQ(ems.Map(b, 4, 0), kEmsOk);
  ASSERT_EQ(ems.Map(b, 4, 2), kEmsOk);
  EXPECT_TRUE(HasStamp(frame + 3 * Ems::kPageBytes, 11));
  EXPECT_TRUE(HasStamp(frame, 54));
  frame[2 * Ems::kPageBytes] = 0xEE;  // an alias of physical page 0
  EXPECT_EQ(frame[0], 0xEE);
  // Puts back the first byte of stamp 54, which the alias write changed in the shared page; the
  // loop below checks b's page 4 against it.
  frame[0] = 54;
  for (uint16_t n = 0; n < 6; ++n) {
    ASSERT_EQ(ems.Map(b, n, 0), kEmsOk);
    EXPECT_TRUE(HasStamp(frame, static_cast<uint8_t>(50 + n))) << n;
  }
  for (uint16_t n = 0; n < 4; ++n) {
    ASSERT_EQ(ems.Map(a, n, static_cast<uint8_t>(n)), kEmsOk);
    EXPECT_TRUE(HasStamp(frame + n * Ems::kPageBytes, static_cast<uint8_t>(10 + n))) << n;
  }
}

TEST(Ems, OnlyMappedPagesAreReachable) {
  Ems ems(64);
  uint16_t a = 0;
  ASSERT_EQ(ems.Allocate(2, a), kEmsOk);
  uint8_t* frame = ems.Frame();
  ASSERT_EQ(ems.Map(a, 0, 0), kEmsOk);
  Stamp(frame, 1);
  ASSERT_EQ(ems.Map(a, Ems::kUnmap, 0), kEmsOk);
  std::memset(frame, 0, Ems::kPageBytes);  // scratch: reaches no page
  ASSERT_EQ(ems.Map(a, 0, 1), kEmsOk);
  EXPECT_TRUE(HasStamp(frame + Ems::kPageBytes, 1));
  ASSERT_EQ(ems.Free(a), kEmsOk);
  // The freed page is no longer at the frame.
  uint16_t b = 0;
  // 64 KB is four pages, so this takes the whole pool, including the page that carried stamp 1.
  // The loop fails if that page still shows its old content.
  ASSERT_EQ(ems.Allocate(4, b), kEmsOk);
  frame[Ems::kPageBytes] = 0x77;
  for (uint16_t n = 0; n < 4; ++n) {
    ASSERT_EQ(ems.Map(b, n, 0), kEmsOk);
    EXPECT_FALSE(HasStamp(frame, 1));
  }
}

TEST(Ems, ErrorsAsADriverGivesThem) {
  Ems ems(160);  // 10 pages
  uint16_t freePages = 0, total = 0;
  EXPECT_EQ(ems.PageCounts(freePages, total), kEmsOk);
  EXPECT_EQ(total, 10);
  EXPECT_EQ(freePages, 10);
  uint16_t a = 0, b = 0;
  EXPECT_EQ(ems.Allocate(11, b), kEmsMoreThanTotal);
  EXPECT_EQ(ems.Allocate(0, b), kEmsZeroPages);
  ASSERT_EQ(ems.Allocate(7, a), kEmsOk);
  // Four pages are within the total of 10 but above the 3 left after a took 7, which tells this
  // error from the one for 11 pages.
  EXPECT_EQ(ems.Allocate(4, b), kEmsMoreThanFree);
  EXPECT_EQ(ems.PageCounts(freePages, total), kEmsOk);
  EXPECT_EQ(freePages, 3);
  EXPECT_EQ(ems.Map(a, 7, 0), kEmsLogicalPageOutOfRange);
  EXPECT_EQ(ems.Map(a, 0, 4), kEmsPhysicalPageOutOfRange);
  EXPECT_EQ(ems.Map(a + 1, 0, 0), kEmsInvalidHandle);
  EXPECT_EQ(ems.Map(0x1234, 0, 0), kEmsInvalidHandle);
  EXPECT_EQ(ems.RestoreMap(a), kEmsNoSavedMap);
  // A handle holds one saved map at a time, and it cannot be freed until that map is restored.
  EXPECT_EQ(ems.SaveMap(a), kEmsOk);
  EXPECT_EQ(ems.SaveMap(a), kEmsMapAlreadySaved);
  EXPECT_EQ(ems.Free(a), kEmsMapContextInUse);
  EXPECT_EQ(ems.RestoreMap(a), kEmsOk);
  EXPECT_EQ(ems.HandlesInUse(), 2);  // the system handle and a
  EXPECT_EQ(ems.Free(a), kEmsOk);
  EXPECT_EQ(ems.Free(a), kEmsInvalidHandle);
  EXPECT_EQ(ems.PageCounts(freePages, total), kEmsOk);
  EXPECT_EQ(freePages, 10);
  // Handles run out before pages do.
  Ems many(Ems::kMaxHandles * 16);
  uint16_t h = 0;
  // Starts at 1 because the system handle already counts towards kMaxHandles. The pool has
  // kMaxHandles pages, so one is still free when the next call fails for want of a handle.
  for (int i = 1; i < Ems::kMaxHandles; ++i) ASSERT_EQ(many.Allocate(1, h), kEmsOk);
  EXPECT_EQ(many.Allocate(1, h), kEmsNoMoreHandles);
}

TEST(Ems, SaveAndRestoreThePageMap) {
  Ems ems(1024);
  uint16_t a = 0, swap = 0;
  ASSERT_EQ(ems.Allocate(4, a), kEmsOk);
  ASSERT_EQ(ems.Allocate(3, swap), kEmsOk);
  for (uint16_t n = 0; n < 4; ++n) {
    ASSERT_EQ(ems.Map(a, n, static_cast<uint8_t>(n)), kEmsOk);
    Stamp(ems.Frame() + n * Ems::kPageBytes, static_cast<uint8_t>(n));
  }
  // The map is saved under swap's handle although the window shows a's pages: the handle names
  // where the map is kept, not whose pages it describes.
  ASSERT_EQ(ems.SaveMap(swap), kEmsOk);
  for (uint16_t n = 0; n < 3; ++n) ASSERT_EQ(ems.Map(swap, n, 0), kEmsOk);
  ASSERT_EQ(ems.RestoreMap(swap), kEmsOk);
  for (uint16_t n = 0; n < 4; ++n)
    EXPECT_TRUE(HasStamp(ems.Frame() + n * Ems::kPageBytes, static_cast<uint8_t>(n)));
}

TEST(Ems, NoDriver) {
  Ems ems(0);
  EXPECT_FALSE(ems.Present());
  EXPECT_EQ(ems.Frame(), nullptr);
  uint16_t h = 0, segment = 0;
  EXPECT_EQ(ems.Status(), kEmsSoftwareFailure);
  EXPECT_EQ(ems.Allocate(1, h), kEmsSoftwareFailure);
  EXPECT_EQ(ems.PageFrame(segment), kEmsSoftwareFailure);
}

}  // namespace
}  // namespace korvan
