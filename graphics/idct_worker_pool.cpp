// The surface's four IDCT workers: start, hand-out of idle workers, waits, stop.
#include "graphics/idct_worker_pool.h"

#include "graphics/graphics_surface.h"
#include "graphics/idct_worker.h"

IdctTransform idctTransform = nullptr;

namespace {

// Frees the record of a worker whose thread may still run, once that thread has ended.
DWORD WINAPI freeWhenEnded(LPVOID argument) {
  auto* worker = static_cast<IdctWorker*>(argument);
  WaitForSingleObject(worker->thread, INFINITE);
  freeIdctWorker(worker);
  return 0;
}

// False when no thread could be started to wait for the worker's end.
bool freeOnceEnded(IdctWorker* worker) {
  HANDLE waiter = CreateThread(nullptr, 0, freeWhenEnded, worker, 0, nullptr);
  if (waiter == nullptr) return false;
  CloseHandle(waiter);
  return true;
}

// Stops one worker and frees its record, at once when its thread has certainly ended. A
// worker that stayed busy past the time-out and could not be terminated still runs on its
// record (and so may one whose end is not signalled in time): its record is freed once its
// thread has ended, or, should even that wait not be possible, left alone. A record whose
// stop is already under way is left alone too.
void stopIdctWorker(IdctWorker*& worker) {
  const int32_t result = StopThread(worker->stopEvent, worker->thread, &worker->status,
                                    kIdctStopTimeoutMs, true, "IDCT Thread");
  if (result == kStopAlreadyRequested) return;
  // The worker may report itself ended just before its thread returns (and termination
  // completes asynchronously); the thread's own signal orders its last writes before the free.
  const bool ended = result != kStopTerminateFailed &&
                     WaitForSingleObject(worker->thread, kIdctStopTimeoutMs) == WAIT_OBJECT_0;
  if (ended) {
    freeIdctWorker(worker);
  } else if (!freeOnceEnded(worker)) {
    return;
  }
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
