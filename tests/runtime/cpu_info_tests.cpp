/*
 * Tests DeriveCpuInfo against made-up processors by handing it FakeCpuid in place of the real
 * instruction. The fake answers from the processor that fakeProcessor points to and logs every
 * leaf it is asked for, so a test checks both the flags and the questions that led to them. Both
 * globals must be set up before each call. A final test compares the real cpuInfo with the
 * compiler's view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/cpu_info.h"

namespace {

// These are bits of EDX: SSE and SSE2 in leaf 1, the AMD extensions in leaf 0x80000001.
constexpr uint32_t kSse = 1u << 25;
constexpr uint32_t kSse2 = 1u << 26;
constexpr uint32_t kAmdMmxExtensions = 1u << 22;
constexpr uint32_t kAllOnes = 0xFFFFFFFF;

// A processor described by its CPUID answers; unknown leaves answer with all bits set,
// as garbage would.
struct FakeProcessor {
  uint32_t highestStandardLeaf;
  uint32_t standardEdx;
  uint32_t highestExtendedLeaf;
  uint32_t extendedEdx;
};

const FakeProcessor* fakeProcessor = nullptr;
std::vector<uint32_t> askedLeaves;

CpuidRegisters FakeCpuid(uint32_t leaf) {
  askedLeaves.push_back(leaf);
  const FakeProcessor& cpu = *fakeProcessor;
  switch (leaf) {
    case 0:
      return {cpu.highestStandardLeaf, 0, 0, 0};
    case 1:
      // The other registers have all bits set, so reading a feature from the wrong one would turn
      // flags on.
      return {kAllOnes, kAllOnes, kAllOnes, cpu.standardEdx};
    case 0x80000000:
      return {cpu.highestExtendedLeaf, 0, 0, 0};
    case 0x80000001:
      return {kAllOnes, kAllOnes, kAllOnes, cpu.extendedEdx};
    default:
      return {kAllOnes, kAllOnes, kAllOnes, kAllOnes};
  }
}

struct DetectionCase {
  const char* processor;
  FakeProcessor cpu;
  bool hasMmxExtensions;
  bool hasSse2;
  // The leaves that must be asked for, in this order and with no others.
  std::vector<uint32_t> leaves;
};

class CpuDetectionTest : public testing::TestWithParam<DetectionCase> {};

TEST_P(CpuDetectionTest, DerivesFlagsFromReportedLeavesOnly) {
  const DetectionCase& c = GetParam();
  fakeProcessor = &c.cpu;
  // The log is shared by all tests, so leaves from an earlier one would spoil the comparison.
  askedLeaves.clear();
  const CpuInfo info = DeriveCpuInfo(true, FakeCpuid);
  EXPECT_EQ(info.hasMmxExtensions, c.hasMmxExtensions);
  EXPECT_EQ(info.hasSse2, c.hasSse2);
  EXPECT_EQ(askedLeaves, c.leaves);
}

constexpr uint32_t kExt = 0x80000000;
constexpr uint32_t kExt1 = 0x80000001;

// SSE alone sets hasMmxExtensions, since it includes those instructions, and the SSE2 bit alone
// does not. Where the highest leaf is too low, the feature bits are all ones: with a highest
// standard leaf of 0, leaf 1 must not be asked and both flags stay false.
INSTANTIATE_TEST_SUITE_P(
    Processors, CpuDetectionTest,
    testing::Values(
        DetectionCase{"MmxOnly", {1, 1u << 23, kExt1, 0}, false, false, {0, 1, kExt, kExt1}},
        DetectionCase{"Sse", {1, kSse, kExt1, 0}, true, false, {0, 1, kExt, kExt1}},
        DetectionCase{"Sse2", {2, kSse | kSse2, kExt1, 0}, true, true, {0, 1, kExt, kExt1}},
        DetectionCase{"Sse2BitAlone", {1, kSse2, kExt1, 0}, false, true, {0, 1, kExt, kExt1}},
        DetectionCase{"AmdMmxExtensions",
                      {1, 0, 0x80000008, kAmdMmxExtensions},
                      true,
                      false,
                      {0, 1, kExt, kExt1}},
        DetectionCase{
            "NoStandardFeatureLeaf", {0, kAllOnes, kExt1, 0}, false, false, {0, kExt, kExt1}},
        DetectionCase{"NoExtendedFeatureLeaf", {1, 0, kExt, kAllOnes}, false, false, {0, 1, kExt}},
        DetectionCase{"NoLeavesAtAll", {0, kAllOnes, 0, kAllOnes}, false, false, {0, kExt}}),
    [](const testing::TestParamInfo<DetectionCase>& info) { return info.param.processor; });

TEST(CpuDetection, WithoutCpuidBothFlagsAreFalseAndNothingIsAsked) {
  const FakeProcessor everything{2, kAllOnes, kExt1, kAllOnes};
  fakeProcessor = &everything;
  askedLeaves.clear();
  const CpuInfo info = DeriveCpuInfo(false, FakeCpuid);
  EXPECT_FALSE(info.hasMmxExtensions);
  EXPECT_FALSE(info.hasSse2);
  EXPECT_TRUE(askedLeaves.empty());
}

TEST(CpuDetection, ProcessWideInfoMatchesTheCompilersOwnDetection) {
  __builtin_cpu_init();
  // The builtin returns some nonzero int for yes, so it is reduced to a bool before comparing.
  EXPECT_EQ(cpuInfo.hasSse2, __builtin_cpu_supports("sse2") != 0);
  // Checked in one direction only, because an AMD processor without SSE may also have the MMX
  // extensions.
  if (__builtin_cpu_supports("sse")) {
    EXPECT_TRUE(cpuInfo.hasMmxExtensions);
  }
}

}  // namespace
