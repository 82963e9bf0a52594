/*
 * Points CopyBlock and ZeroBlock at matching variants for the detected processor; selection must
 * come before the first call through either pointer.
 */
#include "runtime/cpu_routines.h"

#include "runtime/block_routines.h"

CopyBlockRoutine CopyBlock = nullptr;
ZeroBlockRoutine ZeroBlock = nullptr;

CpuRoutines ChooseCpuRoutines(const CpuInfo& info) {
  // SSE2 is tested first because such processors normally pass the next test too.
  if (info.hasSse2) return CpuRoutines{CopyBlockSse2Streaming, ZeroBlockSse2Streaming};
  if (info.hasMmxExtensions) return CpuRoutines{CopyBlockMmxStreaming, ZeroBlockMmxStreaming};
  return CpuRoutines{CopyBlockMmx, ZeroBlockMmx};
}

void SelectCpuRoutines() {
  const CpuRoutines chosen = ChooseCpuRoutines(cpuInfo);
  CopyBlock = chosen.copyBlock;
  ZeroBlock = chosen.zeroBlock;
}
