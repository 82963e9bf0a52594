/*
 * Finds the processor's vector extensions during static initialisation. The real CPUID instruction
 * is passed to DeriveCpuInfo as a function, so the same decisions can be run on prepared answers.
 */
#include "runtime/cpu_info.h"

#include <cpuid.h>

namespace {

constexpr uint32_t kHighestStandardLeaf = 0;
constexpr uint32_t kStandardFeatures = 1;
constexpr uint32_t kHighestExtendedLeaf = 0x80000000;
constexpr uint32_t kExtendedFeatures = 0x80000001;

constexpr uint32_t kSseBit = 1u << 25;               // leaf 1 EDX
constexpr uint32_t kSse2Bit = 1u << 26;              // leaf 1 EDX
constexpr uint32_t kAmdMmxExtensionsBit = 1u << 22;  // leaf 0x80000001 EDX

// x86-64 always has CPUID. A 32-bit processor has it when EFLAGS bit 21 can be flipped.
bool ProcessorHasCpuid() {
#if defined(__i386__)
  constexpr uint32_t kIdFlag = 0x200000;
  uint32_t original;
  uint32_t flipped;
  // The first PUSHFL saves the flags that the last POPFL restores. In between, the flags are read,
  // written back with bit 21 inverted and read again; if the bit refuses to change, both copies
  // agree there and the result is false.
  __asm__ volatile(
      "pushfl\n\t"
      "pushfl\n\t"
      "popl %0\n\t"
      "movl %0, %1\n\t"
      "xorl %2, %1\n\t"
      "pushl %1\n\t"
      "popfl\n\t"
      "pushfl\n\t"
      "popl %1\n\t"
      "popfl"
      : "=&r"(original), "=&r"(flipped)
      : "i"(kIdFlag)
      : "cc");
  return ((original ^ flipped) & kIdFlag) != 0;
#else
  return true;
#endif
}

CpuidRegisters ExecuteCpuid(uint32_t leaf) {
  CpuidRegisters r{};
  __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

CpuInfo DetectCpuInfo() { return DeriveCpuInfo(ProcessorHasCpuid(), ExecuteCpuid); }

}  // namespace

CpuInfo DeriveCpuInfo(bool hasCpuid, CpuidQuery query) {
  if (!hasCpuid) return CpuInfo{false, false};
  uint32_t standard = 0;
  if (query(kHighestStandardLeaf).eax >= kStandardFeatures) standard = query(kStandardFeatures).edx;
  uint32_t extended = 0;
  // An answer below 0x80000001 leaves extended at zero, so the AMD bit counts as absent.
  if (query(kHighestExtendedLeaf).eax >= kExtendedFeatures) extended = query(kExtendedFeatures).edx;
  // Either bit is enough, since SSE brings the streaming MMX instructions with it.
  return CpuInfo{(standard & kSseBit) != 0 || (extended & kAmdMmxExtensionsBit) != 0,
                 (standard & kSse2Bit) != 0};
}

// Set by a run-time call, so a static initialiser in another source file may run earlier and still
// see both flags false.
CpuInfo cpuInfo = DetectCpuInfo();
