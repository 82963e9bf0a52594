/*
 * Checks the layout that AlignedAlloc and AlignedFree share: the byte before the returned pointer
 * holds the distance back to the heap block, which is how the block is found again for freeing.
 * Sizes are crossed with alignments first; the later tests cover the exact offset and the refused
 * or null arguments.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "runtime/aligned_memory.h"

namespace {

struct AllocationCase {
  uint32_t size;
  uint8_t alignment;
};

class AlignedAllocTest : public testing::TestWithParam<AllocationCase> {};

TEST_P(AlignedAllocTest, AlignsAndRecordsTheOffsetToTheHeapBlock) {
  const auto [size, alignment] = GetParam();
  auto* p = static_cast<uint8_t*>(AlignedAlloc(size, alignment));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u);
  const uint8_t offset = p[-1];
  // Zero is impossible because the offset byte itself needs room in front of the block.
  EXPECT_GE(offset, 1);
  EXPECT_LE(offset, alignment);
  // The whole block is writable; the offset byte before it is not part of it.
  std::memset(p, 0xCC, size);
  EXPECT_EQ(p[-1], offset);
  // Frees p - offset; the heap (or the address sanitizer) rejects any other address.
  AlignedFree(p);
}

std::vector<AllocationCase> AllocationCases() {
  std::vector<AllocationCase> cases;
  for (uint32_t size : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 80u, 128u, 1000u, 65536u}) {
    // The counter is 32 bits wide because doubling 128 in a uint8_t gives 0, and the loop would
    // not end.
    for (uint32_t alignment = 1; alignment <= 128; alignment *= 2) {
      cases.push_back({size, static_cast<uint8_t>(alignment)});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndAlignments, AlignedAllocTest,
                         testing::ValuesIn(AllocationCases()));

TEST(AlignedAlloc, OffsetIsTheDistanceToTheNextAlignedAddressOrAFullStep) {
  // Blocks that the heap returns at every possible phase relative to 128 bytes.
  for (int i = 0; i < 64; ++i) {
    auto* p = static_cast<uint8_t*>(AlignedAlloc(static_cast<uint32_t>(i), 128));
    ASSERT_NE(p, nullptr);
    const uintptr_t raw = reinterpret_cast<uintptr_t>(p) - p[-1];
    // A raw address 16 past a boundary expects 112; one on a boundary expects 128, not 0.
    const uintptr_t expected = raw % 128 == 0 ? 128 : 128 - raw % 128;
    EXPECT_EQ(p[-1], expected);
    AlignedFree(p);
  }
}

TEST(AlignedAlloc, RejectsAlignmentsThatAreNotPowersOfTwo) {
  for (uint8_t alignment : {0, 3, 6, 12, 24, 96, 129, 192, 255}) {
    EXPECT_EQ(AlignedAlloc(16, alignment), nullptr) << int{alignment};
  }
}

TEST(AlignedAlloc, RejectsSizesThatWrapRoundTheHeapSizeType) {
  if constexpr (sizeof(size_t) > sizeof(uint32_t)) {
    GTEST_SKIP() << "a 32-bit size cannot wrap round a 64-bit heap size";
  } else {
    // In 32 bits 0xFFFFFFF8 + 16 wraps to 8, so an unchecked sum would ask the heap for a tiny
    // block.
    EXPECT_EQ(AlignedAlloc(0xFFFFFFF8u, 16), nullptr);
  }
}

TEST(AlignedFree, AcceptsNull) { AlignedFree(nullptr); }

}  // namespace
