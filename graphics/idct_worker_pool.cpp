// The surface's four IDCT workers: start, hand-out of idle workers, waits, stop.
#include "graphics/idct_worker_pool.h"

#include "graphics/graphics_surface.h"
#include "graphics/idct_worker.h"
#include "jpeg/inverse_dct.h"

IdctTransform idctTransform = inverseDct;

namespace {

// Stops one worker and frees its record once its thread has certainly ended. A record whose
// thread may still run is left alone: another stop is under way, or the thread stayed busy
// past the time-out and could not be terminated.
void stopIdctWorker(IdctWorker*& worker) {
  const int32_t result = StopThread(worker->stopEvent, worker->thread, &worker->status,
                                    kIdctStopTimeoutMs, true, "IDCT Thread");
  if (result == kStopAlreadyRequested || result == kStopTerminateFailed) return;
  // The worker may report itself ended just before its thread returns (and termination
  // completes asynchronously); the thread's own signal orders its last writes before the free.
  if (WaitForSingleObject(worker->thread, kIdctStopTimeoutMs) != WAIT_OBJECT_0) return;
  freeIdctWorker(worker);
  worker = nullptr;
}

}  // namespace

// When a worker cannot be made, those already made are stopped again and the pool stays
// not started: the waits then return at once and no worker is handed out.
void GraphicsSurface::startIdctPool() {
  if (idctPoolStarted) return;
  for (int i = 0; i < kIdctWorkerCount; ++i) {
    idctWorkers[i] = createIdctWorker();
    if (idctWorkers[i] == nullptr) {
      for (int made = 0; made < i; ++made) stopIdctWorker(idctWorkers[made]);
      return;
    }
    idctDoneEvents[i] = idctWorkers[i]->doneEvent;
  }
  for (HANDLE ready : idctDoneEvents) WaitForSingleObject(ready, INFINITE);
  idctPoolStarted = true;
}

IdctWorker* GraphicsSurface::acquireIdleWorker() {
  if (!idctPoolStarted) return nullptr;
  const DWORD waitResult =
      WaitForMultipleObjects(kIdctWorkerCount, idctDoneEvents, FALSE, INFINITE);
  const DWORD index = waitResult - WAIT_OBJECT_0;
  if (index >= static_cast<DWORD>(kIdctWorkerCount)) return nullptr;
  ResetEvent(idctDoneEvents[index]);
  return idctWorkers[index];
}

void GraphicsSurface::waitAllIdle() {
  if (!idctPoolStarted) return;
  WaitForMultipleObjects(kIdctWorkerCount, idctDoneEvents, TRUE, INFINITE);
}

void GraphicsSurface::resetJobs() {
  if (!idctPoolStarted) return;
  for (IdctWorker* worker : idctWorkers) {
    worker->blockCount = 1;
    worker->inputBlocks = nullptr;
  }
}

void GraphicsSurface::stopIdctPool() {
  if (!idctPoolStarted) return;
  for (IdctWorker*& worker : idctWorkers) stopIdctWorker(worker);
  idctPoolStarted = false;
}
