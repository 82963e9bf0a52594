#pragma once
// Four inverse-DCT worker threads owned by a GraphicsSurface.

#include <windows.h>

#include <cstdint>

#include "runtime/stop_thread.h"

class JpegQuantTable;

// Transforms one block: 64 samples out, 64 coefficients in, dequantised by the table.
using IdctTransform = void (*)(int32_t* outputBlock, const int16_t* inputBlock,
                               const JpegQuantTable* quantTable);

// The transform every job runs; the inverse DCT from the module's load on.
extern IdctTransform idctTransform;

constexpr int kIdctWorkerCount = 4;
constexpr DWORD kIdctStopTimeoutMs = 5000;
constexpr DWORD kIdctIdleWaitMs = 500;

struct IdctWorker {
  HANDLE stopEvent;
  HANDLE workEvent;
  HANDLE thread;
  HANDLE doneEvent;
  DWORD threadId;
  ThreadStatus status;
  int32_t* outputBlocks;
  int32_t blockCount;
  const JpegQuantTable* quantTable;
  int16_t* scratch;
  const int16_t* inputBlocks;
  CRITICAL_SECTION lock;
};
