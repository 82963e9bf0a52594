/*
 * Checks which copy and zero routines go with which processor flags, first as the value
 * ChooseCpuRoutines returns and then as the global pointers SelectCpuRoutines sets from cpuInfo.
 * Routines are compared by address and not called, so each choice can be tested on any processor.
 * The remaining tests check the colour constant table and its release and renewal.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/block_routines.h"
#include "runtime/cpu_routines.h"

namespace {

struct SelectionCase {
  const char* processor;
  CpuInfo info;
  CopyBlockRoutine copyBlock;
  ZeroBlockRoutine zeroBlock;
};

class CpuRoutineSelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(CpuRoutineSelectionTest, ChoosesTheVariantForTheFlags) {
  const SelectionCase& c = GetParam();
  const CpuRoutines chosen = ChooseCpuRoutines(c.info);
  EXPECT_EQ(chosen.copyBlock, c.copyBlock);
  EXPECT_EQ(chosen.zeroBlock, c.zeroBlock);
}

// Restores the process-wide flags and routines after a test changed them.
class CpuInfoOverride {
 public:
  // The old flags are saved in the initialiser, before the body overwrites them.
  explicit CpuInfoOverride(const CpuInfo& info) : saved_(cpuInfo) { cpuInfo = info; }
  ~CpuInfoOverride() {
    // The flags go back first, because SelectCpuRoutines reads cpuInfo to set the pointers.
    cpuInfo = saved_;
    SelectCpuRoutines();
  }

 private:
  CpuInfo saved_;
};

TEST_P(CpuRoutineSelectionTest, SelectCpuRoutinesSetsThePointersFromCpuInfo) {
  const SelectionCase& c = GetParam();
  // Must come before the selection and live to the end of the test, so that the checks see the
  // case's flags and later tests see the real ones.
  CpuInfoOverride override(c.info);
  SelectCpuRoutines();
  EXPECT_EQ(CopyBlock, c.copyBlock);
  EXPECT_EQ(ZeroBlock, c.zeroBlock);
}

// The flags are in the order hasMmxExtensions, hasSse2. SSE2 decides on its own, whatever the
// first flag says.
INSTANTIATE_TEST_SUITE_P(
    Flags, CpuRoutineSelectionTest,
    testing::Values(
        SelectionCase{"Sse2", {true, true}, CopyBlockSse2Streaming, ZeroBlockSse2Streaming},
        SelectionCase{"Sse2WithoutMmxExtensionsFlag",
                      {false, true},
                      CopyBlockSse2Streaming,
                      ZeroBlockSse2Streaming},
        SelectionCase{
            "SseOrAmdMmxExtensions", {true, false}, CopyBlockMmxStreaming, ZeroBlockMmxStreaming},
        SelectionCase{"MmxOnlyOrNoCpuid", {false, false}, CopyBlockMmx, ZeroBlockMmx}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.processor; });

TEST(CpuRoutineSelection, TestProgramStartsWithTheRoutinesForThisProcessor) {
  const CpuRoutines expected = ChooseCpuRoutines(cpuInfo);
  EXPECT_EQ(CopyBlock, expected.copyBlock);
  EXPECT_EQ(ZeroBlock, expected.zeroBlock);
}

uint32_t BitsOf(float value) {
  uint32_t bits;
  // Copying the bytes is the well-defined way to read a float's bit pattern; a pointer cast would
  // break the aliasing rules.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct ConstantGroup {
  float value;
  uint32_t bits;
};

// For example, 128 is 2 to the 7th, so its exponent field is 127 + 7 = 0x86 and its bits are
// 0x43000000.
constexpr ConstantGroup kGroups[] = {{128.0f, 0x43000000},
                                     {1.370705f, 0x3FAF7343},
                                     {0.698001f, 0x3F32B032},
                                     {0.337633f, 0x3EACDE3C},
                                     {1.732446f, 0x3FDDC0CA}};

void ExpectConstantTable(const float* table) {
  ASSERT_NE(table, nullptr);
  // Aligned SSE loads fault on an address that is not a multiple of 16.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(table) % 16, 0u);
  for (size_t group = 0; group < std::size(kGroups); ++group) {
    // The decimal value written in the source rounds to the stated bit pattern.
    EXPECT_EQ(BitsOf(kGroups[group].value), kGroups[group].bits);
    for (size_t lane = 0; lane < 4; ++lane) {
      // Each value fills four neighbouring floats, so group 1 lane 2 is element 6. Comparing bits
      // allows no rounding difference.
      EXPECT_EQ(BitsOf(table[group * 4 + lane]), kGroups[group].bits)
          << "group " << group << " lane " << lane;
    }
  }
}

TEST(ColourConstants, HoldFiveGroupsOfFourEqualFloats) { ExpectConstantTable(colourConstants); }

TEST(ColourConstants, ReleaseClearsThePointerAndPrepareMakesThemAgain) {
  ReleaseConstantTables();
  EXPECT_EQ(colourConstants, nullptr);
  // Releasing again with the pointer already null must do no harm.
  ReleaseConstantTables();
  // Also puts the shared table back for tests that run later.
  PrepareConstantTables();
  ExpectConstantTable(colourConstants);
}

}  // namespace
