#pragma once
// The x86 vector extensions of the processor, found once when the module is loaded.

#include <cstdint>

struct CpuInfo {
  bool hasMmxExtensions;  // streaming MMX: non-temporal 8-byte store, prefetch, store fence
  bool hasSse2;
};

// Filled by static initialisation; tests may change it temporarily and restore it.
extern CpuInfo cpuInfo;

struct CpuidRegisters {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

// Executes CPUID for one leaf (the real instruction, or a test's table).
using CpuidQuery = CpuidRegisters (*)(uint32_t leaf);

// Derives the flags from the processor's CPUID answers, asking only for leaves that
// the processor reports; without CPUID both flags are false and query is not called.
CpuInfo DeriveCpuInfo(bool hasCpuid, CpuidQuery query);
