/*
 * Runs inverse-DCT jobs on a thread of its own for each worker record. The thread sleeps until
 * workEvent or stopEvent is set, runs a job under the record's lock and then sets doneEvent, which
 * stays set until someone resets it to claim the worker. The thread uses the record up to its end,
 * so the record may be freed only after that.
 */
#include "graphics/idct_worker.h"

#include <atomic>
#include <new>

#include "runtime/aligned_memory.h"

namespace {

constexpr int32_t kBlockSamples = 64;
constexpr uint32_t kScratchBytes = kBlockSamples * sizeof(int16_t);
constexpr uint8_t kScratchAlignment = 16;

// Relaxed order is enough for a word that only reports state; other data must not rely on it for
// ordering.
void setWord(std::atomic<int32_t>& word, int32_t value) {
  word.store(value, std::memory_order_relaxed);
}

void runJob(IdctWorker& worker) {
  const IdctTransform transform = idctTransform != nullptr ? idctTransform : worker.transform;
  // Without input blocks the job is one block read from the worker's scratch, and blockCount is
  // ignored. Otherwise blocks follow each other 64 samples apart, so block 2 starts at sample 128.
  if (worker.inputBlocks == nullptr) {
    transform(worker.outputBlocks, worker.scratch, worker.quantTable);
    return;
  }
  for (int32_t block = 0; block < worker.blockCount; ++block) {
    transform(worker.outputBlocks + block * kBlockSamples,
              worker.inputBlocks + block * kBlockSamples, worker.quantTable);
  }
}

// The job runs inside the worker's lock, so StopThread can tell a busy worker from an idle one.
void runLockedJob(IdctWorker& worker) {
  ThreadStatus& status = worker.status;
  setWord(status.pending, 1);
  EnterCriticalSection(&worker.lock);
  setWord(status.pending, 0);
  setWord(status.locked, 1);
  runJob(worker);
  // Set only after the transform has returned, so whoever waits on it finds the output complete.
  SetEvent(worker.doneEvent);
  LeaveCriticalSection(&worker.lock);
  setWord(status.locked, 0);
}

// Any other result, such as WAIT_FAILED, ends the loop in serveJobs.
bool isSignalOrTimeout(DWORD waitResult) {
  return waitResult == WAIT_TIMEOUT || waitResult == WAIT_OBJECT_0 ||
         waitResult == WAIT_OBJECT_0 + 1;
}

// Sleeps on {stop, work} with a time-out that clears the heartbeat, until asked to stop or a
// wait fails.
void serveJobs(IdctWorker& worker) {
  ThreadStatus& status = worker.status;
  // The stop event comes first because the wait reports the lowest signalled index: a stop wins
  // over work that is also waiting.
  HANDLE signals[2] = {worker.stopEvent, worker.workEvent};
  setWord(status.idle, 1);
  DWORD waitResult = WaitForMultipleObjects(2, signals, FALSE, kIdctIdleWaitMs);
  while (isSignalOrTimeout(waitResult)) {
    if (waitResult == WAIT_TIMEOUT) {
      setWord(status.heartbeat, 0);
    } else {
      setWord(status.idle, 0);
      if (waitResult == WAIT_OBJECT_0) return;
      runLockedJob(worker);
    }
    // Checked after a job or a time-out, so a stop requested meanwhile ends the thread without
    // another wait.
    if (status.stopRequests.load(std::memory_order_relaxed) != 0) return;
    setWord(status.idle, 1);
    waitResult = WaitForMultipleObjects(2, signals, FALSE, kIdctIdleWaitMs);
  }
}

DWORD WINAPI idctWorkerProcedure(LPVOID argument) {
  auto* worker = static_cast<IdctWorker*>(argument);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
  worker->scratch = static_cast<int16_t*>(AlignedAlloc(kScratchBytes, kScratchAlignment));
  // This first signal stands for no job: it tells startIdctPool that the scratch block is set up
  // and the worker can be claimed.
  SetEvent(worker->doneEvent);
  serveJobs(*worker);
  AlignedFree(worker->scratch);
  ThreadStatus& status = worker->status;
  setWord(status.exiting, 1);
  setWord(status.exiting, 0);
  setWord(status.exited, 1);
  return 0;
}

void closeIfSet(HANDLE handle) {
  if (handle != nullptr) CloseHandle(handle);
}

}  // namespace

IdctWorker* createIdctWorker() {
  void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(IdctWorker));
  if (memory == nullptr) return nullptr;
  auto* worker = new (memory) IdctWorker{};
  InitializeCriticalSection(&worker->lock);
  // Stop and work reset themselves, so one signal wakes the thread once. The done event is reset
  // by hand, so waiting for all workers does not use up their signals.
  worker->stopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  worker->workEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  worker->doneEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (worker->stopEvent != nullptr && worker->workEvent != nullptr &&
      worker->doneEvent != nullptr) {
    // Suspended until the record is complete.
    worker->thread =
        CreateThread(nullptr, 0, idctWorkerProcedure, worker, CREATE_SUSPENDED, &worker->threadId);
  }
  // Also reached when an event is missing, since the thread is then not created.
  if (worker->thread == nullptr) {
    freeIdctWorker(worker);
    return nullptr;
  }
  ResumeThread(worker->thread);
  return worker;
}

// Accepts a partly made record, in which some handles are still null. The record was built by
// placement new, so its destructor is called by hand before the memory goes back to the heap.
void freeIdctWorker(IdctWorker* worker) {
  closeIfSet(worker->thread);
  closeIfSet(worker->stopEvent);
  closeIfSet(worker->workEvent);
  closeIfSet(worker->doneEvent);
  DeleteCriticalSection(&worker->lock);
  worker->~IdctWorker();
  HeapFree(GetProcessHeap(), 0, worker);
}
