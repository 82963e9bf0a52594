/*
 * Checks the process heap: blocks requested with HEAP_ZERO_MEMORY hold only zeros at sizes from 1
 * to 300000 bytes, a request for 0 bytes still succeeds, and null can be freed.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

namespace {

class ZeroedHeapBlockTest : public testing::TestWithParam<SIZE_T> {};

TEST_P(ZeroedHeapBlockTest, ZeroMemoryFlagGivesZeroedBlockEvenWhereDirtyMemoryWas) {
  const SIZE_T size = GetParam();
  const HANDLE heap = GetProcessHeap();
  ASSERT_NE(heap, nullptr);
  // Dirty blocks of the same size first, so the zeroed block likely reuses their memory.
  for (int round = 0; round < 4; ++round) {
    void* dirty = HeapAlloc(heap, 0, size);
    ASSERT_NE(dirty, nullptr);
    std::memset(dirty, 0xAB, size);
    ASSERT_TRUE(HeapFree(heap, 0, dirty));
  }
  auto* block = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size));
  ASSERT_NE(block, nullptr);
  SIZE_T nonZero = 0;
  // Counting first gives one failure message rather than one for each bad byte.
  for (SIZE_T i = 0; i < size; ++i) nonZero += block[i] != 0;
  EXPECT_EQ(nonZero, 0u);
  EXPECT_TRUE(HeapFree(heap, 0, block));
}

INSTANTIATE_TEST_SUITE_P(Heap, ZeroedHeapBlockTest, testing::Values(1, 24, 100, 4096, 300000));

TEST(Heap, EmptyRequestGetsABlockAndNullFreesFine) {
  // An empty request yields a real block, not null, so it has to be freed like others.
  void* block = HeapAlloc(GetProcessHeap(), 0, 0);
  EXPECT_NE(block, nullptr);
  EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, block));
  EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, nullptr));
}

}  // namespace
