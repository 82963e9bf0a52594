#pragma once
// Block copy and zero-fill chosen for the processor, and the colour conversion constants.

#include <cstdint>

#include "runtime/cpu_info.h"

// Copies count bytes between non-overlapping blocks; returns count.
using CopyBlockRoutine = uint32_t (*)(void* destination, const void* source, uint32_t count);
// Sets count bytes to zero.
using ZeroBlockRoutine = void (*)(void* destination, uint32_t count);

// Null until SelectCpuRoutines.
extern CopyBlockRoutine CopyBlock;
extern ZeroBlockRoutine ZeroBlock;

// 80 bytes, 16-byte aligned: five groups of four equal floats (offset 128, Cr to red,
// Cr to green, Cb to green, Cb to blue). Exists from PrepareConstantTables to
// ReleaseConstantTables.
extern float* colourConstants;

struct CpuRoutines {
  CopyBlockRoutine copyBlock;
  ZeroBlockRoutine zeroBlock;
};

// The variants for a processor with the given extensions.
CpuRoutines ChooseCpuRoutines(const CpuInfo& info);

// Sets CopyBlock and ZeroBlock for cpuInfo.
void SelectCpuRoutines();
// Makes colourConstants; needs CopyBlock.
void PrepareConstantTables();
// Frees colourConstants and sets it to null.
void ReleaseConstantTables();
