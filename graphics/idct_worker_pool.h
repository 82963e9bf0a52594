#pragma once
// Four inverse-DCT worker threads owned by a GraphicsSurface.

#include <windows.h>

#include <cstdint>

#include "jpeg/inverse_dct.h"
#include "runtime/stop_thread.h"

// Transforms one block: 64 samples out, 64 coefficients in, dequantised by the table.
using IdctTransform = InverseDctRoutine;

// When set, every job runs it instead of the transform it was given: tests hold, slow or
// record jobs with it. None from the module's load on.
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
  // The inverse DCT the decoder chose for its decode.
  IdctTransform transform;
  int16_t* scratch;
  const int16_t* inputBlocks;
  CRITICAL_SECTION lock;
};
