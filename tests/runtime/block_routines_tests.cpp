/*
 * Runs each copy and zero routine directly, not through the selected pointers, over many counts
 * and alignments. Buffers are filled with a guard value first, and HoldsOnly then checks every
 * byte, so both a missed byte and a write outside the range are found. A last group checks that
 * the MMX routines leave the floating-point unit usable. Variants that need more than plain MMX
 * are skipped when cpuInfo lacks the flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/aligned_memory.h"
#include "runtime/block_routines.h"
#include "runtime/cpu_info.h"
#include "runtime/cpu_routines.h"

namespace {

constexpr uint32_t kGuardBytes = 64;
// Shifts 0 to 15 from a 64-byte aligned base reach every position relative to a 16-byte boundary.
constexpr uint32_t kLargestMisalignment = 15;
constexpr uint8_t kGuard = 0xA5;
// Differs from both zero and the guard, so a byte that a zero routine skips cannot pass for a
// cleared one.
constexpr uint8_t kStale = 0x5A;

// Byte counts: every count up to 300 (all prologue, block and tail paths), then large
// and odd ones.
std::vector<uint32_t> Counts() {
  std::vector<uint32_t> counts;
  for (uint32_t n = 0; n <= 300; ++n) counts.push_back(n);
  for (uint32_t n : {511u, 1023u, 4095u, 4096u, 4097u, 5001u}) counts.push_back(n);
  return counts;
}

// A 64-byte aligned heap block, freed on destruction.
class AlignedBytes {
 public:
  explicit AlignedBytes(uint32_t size)
      : bytes_(static_cast<uint8_t*>(AlignedAlloc(size, 64))), size_(size) {}
  ~AlignedBytes() { AlignedFree(bytes_); }
  // A copy would free the same block a second time.
  AlignedBytes(const AlignedBytes&) = delete;
  AlignedBytes& operator=(const AlignedBytes&) = delete;
  uint8_t* get() const { return bytes_; }
  uint32_t size() const { return size_; }

 private:
  uint8_t* bytes_;
  uint32_t size_;
};

// The shift is always budgeted at its largest. For count 10 the size is 64 + 15 + 10 + 64 = 153;
// at shift 15 the data fills indexes 79 to 88 and 64 guard bytes still follow.
constexpr uint32_t BufferSize(uint32_t count) {
  return kGuardBytes + kLargestMisalignment + count + kGuardBytes;
}

// Source bytes that differ from their neighbours, from the guard and from zero.
uint8_t SourceByte(uint32_t i) { return static_cast<uint8_t>(1 + (i * 7 + i / 251) % 253); }

// Checks that exactly [offset, offset + count) of the buffer holds expected(i) and that
// every other byte still holds the guard; returns the first fault found.
template <typename Expected>
testing::AssertionResult HoldsOnly(const AlignedBytes& buffer, uint32_t offset, uint32_t count,
                                   Expected expected) {
  for (uint32_t i = 0; i < buffer.size(); ++i) {
    // Testing i >= offset first keeps the unsigned subtraction from wrapping. With count 0 nothing
    // is inside, so the whole buffer must still be guard.
    const bool inside = i >= offset && i - offset < count;
    const uint8_t want = inside ? expected(i - offset) : kGuard;
    if (buffer.get()[i] != want) {
      // The position is signed and relative to the range, so an overwritten byte at index 60 with
      // offset 64 is reported as -4.
      return testing::AssertionFailure()
             << (inside ? "wrong byte " : "guard byte overwritten ") << "at " << int64_t{i} - offset
             << ": " << int{buffer.get()[i]} << " instead of " << int{want};
    }
  }
  return testing::AssertionSuccess();
}

struct CopyVariant {
  const char* name;
  CopyBlockRoutine copy;
  // A function rather than a stored flag, so cpuInfo is read when the test body runs and not when
  // the parameter list is built.
  bool (*runs)();
};

struct ZeroVariant {
  const char* name;
  ZeroBlockRoutine zero;
  bool (*runs)();
};

bool AlwaysRuns() { return true; }
bool RunsWithMmxExtensions() { return cpuInfo.hasMmxExtensions; }
bool RunsWithSse2() { return cpuInfo.hasSse2; }

class CopyBlockVariantTest : public testing::TestWithParam<CopyVariant> {};

// Each of the 307 counts is tried with all 16 * 16 pairs of destination and source shifts, because
// a routine may align one pointer and leave the other misaligned.
TEST_P(CopyBlockVariantTest, CopiesExactlyTheCountAtEveryAlignment) {
  const CopyVariant& variant = GetParam();
  if (!variant.runs()) GTEST_SKIP() << "this processor lacks the instructions";
  for (uint32_t count : Counts()) {
    AlignedBytes source(BufferSize(count));
    AlignedBytes destination(BufferSize(count));
    // Filled to the end, guard areas included, so a read from a wrong offset brings in a byte that
    // differs from its neighbours. The routines only read it, so one fill serves every shift.
    for (uint32_t i = 0; i < source.size(); ++i) source.get()[i] = SourceByte(i);
    for (uint32_t to = 0; to <= kLargestMisalignment; ++to) {
      for (uint32_t from = 0; from <= kLargestMisalignment; ++from) {
        // The guard is renewed for each pair; otherwise bytes from the previous copy would look
        // like stray writes.
        std::memset(destination.get(), kGuard, destination.size());
        const uint32_t toOffset = kGuardBytes + to;
        const uint32_t fromOffset = kGuardBytes + from;
        const uint32_t result =
            variant.copy(destination.get() + toOffset, source.get() + fromOffset, count);
        // The copy routines return the number of bytes copied, including 0 for an empty copy.
        ASSERT_EQ(result, count) << "count " << count;
        ASSERT_TRUE(HoldsOnly(destination, toOffset, count,
                              [&](uint32_t i) { return SourceByte(fromOffset + i); }))
            << "count " << count << ", destination +" << to << ", source +" << from;
      }
    }
  }
}

// The last argument turns the variant's name into the test's suffix, which must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, CopyBlockVariantTest,
    testing::Values(CopyVariant{"Mmx", CopyBlockMmx, AlwaysRuns},
                    CopyVariant{"MmxStreaming", CopyBlockMmxStreaming, RunsWithMmxExtensions},
                    CopyVariant{"Sse2Streaming", CopyBlockSse2Streaming, RunsWithSse2}),
    [](const testing::TestParamInfo<CopyVariant>& info) { return info.param.name; });

class ZeroBlockVariantTest : public testing::TestWithParam<ZeroVariant> {};

TEST_P(ZeroBlockVariantTest, ClearsExactlyTheCountAtEveryAlignment) {
  const ZeroVariant& variant = GetParam();
  if (!variant.runs()) GTEST_SKIP() << "this processor lacks the instructions";
  for (uint32_t count : Counts()) {
    AlignedBytes destination(BufferSize(count));
    for (uint32_t to = 0; to <= kLargestMisalignment; ++to) {
      const uint32_t offset = kGuardBytes + to;
      std::memset(destination.get(), kGuard, destination.size());
      // Only the range to be cleared gets the stale value, so the guard around it still shows
      // stray writes.
      std::memset(destination.get() + offset, kStale, count);
      variant.zero(destination.get() + offset, count);
      // The expected value ignores its index, as every byte in the range must be zero.
      ASSERT_TRUE(HoldsOnly(destination, offset, count, [](uint32_t) { return 0; }))
          << "count " << count << ", destination +" << to;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ZeroBlockVariantTest,
    testing::Values(ZeroVariant{"Mmx", ZeroBlockMmx, AlwaysRuns},
                    ZeroVariant{"MmxStreaming", ZeroBlockMmxStreaming, RunsWithMmxExtensions},
                    ZeroVariant{"Sse2Streaming", ZeroBlockSse2Streaming, RunsWithSse2}),
    [](const testing::TestParamInfo<ZeroVariant>& info) { return info.param.name; });

// The MMX variants end with EMMS, so x87 arithmetic works again after them.
struct MmxVariant {
  const char* name;
  // One signature serves both kinds of routine: the copy wrappers drop the returned count and the
  // zero wrappers ignore the source.
  void (*run)(uint8_t* destination, const uint8_t* source, uint32_t count);
  bool (*runs)();
};

class MmxStateTest : public testing::TestWithParam<MmxVariant> {};

TEST_P(MmxStateTest, LeavesX87ArithmeticUsable) {
  const MmxVariant& variant = GetParam();
  if (!variant.runs()) GTEST_SKIP() << "this processor lacks the instructions";
  uint8_t source[256];
  uint8_t destination[256];
  for (uint32_t i = 0; i < sizeof source; ++i) source[i] = SourceByte(i);
  variant.run(destination, source, sizeof destination);
  // The volatile variables force the sum to happen at run time, after the routine. MMX registers
  // share the x87 register stack, and without EMMS it stays marked full, so loading a value would
  // give NaN. The expected 1.5 * 3 + 0.25 = 4.75 is exact in binary, so plain equality is enough.
  volatile long double x = 1.5L;
  volatile long double y = x * 3.0L + 0.25L;
  EXPECT_EQ(static_cast<double>(y), 4.75);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MmxStateTest,
    testing::Values(
        MmxVariant{"CopyMmx",
                   [](uint8_t* d, const uint8_t* s, uint32_t n) { CopyBlockMmx(d, s, n); },
                   AlwaysRuns},
        MmxVariant{"CopyMmxStreaming",
                   [](uint8_t* d, const uint8_t* s, uint32_t n) { CopyBlockMmxStreaming(d, s, n); },
                   RunsWithMmxExtensions},
        MmxVariant{"ZeroMmx", [](uint8_t* d, const uint8_t*, uint32_t n) { ZeroBlockMmx(d, n); },
                   AlwaysRuns},
        MmxVariant{"ZeroMmxStreaming",
                   [](uint8_t* d, const uint8_t*, uint32_t n) { ZeroBlockMmxStreaming(d, n); },
                   RunsWithMmxExtensions}),
    [](const testing::TestParamInfo<MmxVariant>& info) { return info.param.name; });

}  // namespace
