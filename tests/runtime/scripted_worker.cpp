#include "scripted_worker.h"

namespace {

constexpr DWORD kIdleWaitMs = 20;
// A worker that waits for release gives up after this long, so that a faulty StopThread
// cannot keep a test waiting for ever.
constexpr DWORD kSafetyDeadlineMs = 5000;
constexpr DWORD kEndWaitMs = 10000;

void Set(std::atomic<int32_t>& word, int32_t value) {
  word.store(value, std::memory_order_relaxed);
}

}  // namespace

ScriptedWorker::ScriptedWorker(const WorkerScript& script)
    : script_(script), stopEvent_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
  if (script_.busy) Set(status_.locked, 1);
  thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

ScriptedWorker::~ScriptedWorker() {
  release();
  hasEnded(kEndWaitMs);
  CloseHandle(thread_);
  CloseHandle(stopEvent_);
}

bool ScriptedWorker::hasEnded(DWORD waitMs) const {
  return WaitForSingleObject(thread_, waitMs) == WAIT_OBJECT_0;
}

DWORD WINAPI ScriptedWorker::Run(LPVOID self) {
  auto* worker = static_cast<ScriptedWorker*>(self);
  if (worker->script_.busy) {
    worker->runBusy();
  } else {
    worker->runIdle();
  }
  return 0;
}

bool ScriptedWorker::stopRequested() const {
  return status_.stopRequests.load(std::memory_order_relaxed) != 0;
}

// Like a pool worker between jobs: the stop event, or a stop request seen after a
// wait time-out, ends it through the exit steps.
void ScriptedWorker::runIdle() {
  for (;;) {
    Set(status_.idle, 1);
    const DWORD wait = WaitForSingleObject(stopEvent_, kIdleWaitMs);
    if (wait == WAIT_TIMEOUT) {
      Set(status_.heartbeat, 0);
    } else {
      Set(status_.idle, 0);
      break;
    }
    if (stopRequested()) break;
  }
  Set(status_.exiting, 1);
  Set(status_.exiting, 0);
  Set(status_.exited, 1);
}

void ScriptedWorker::runBusy() {
  const DWORD started = GetTickCount();
  while (!stopRequested() && !released_.load()) Sleep(1);
  const DWORD stopSeen = GetTickCount();
  DWORD lastHeartbeat = stopSeen;
  for (;;) {
    const DWORD now = GetTickCount();
    if (released_.load() || now - started >= kSafetyDeadlineMs) break;
    if (script_.busyAfterStopMs != kUntilReleased && now - stopSeen >= script_.busyAfterStopMs) {
      break;
    }
    if (script_.heartbeatEveryMs != 0 && now - lastHeartbeat >= script_.heartbeatEveryMs) {
      Set(status_.heartbeat, 0);
      lastHeartbeat = now;
    }
    Sleep(1);
  }
  Set(status_.locked, 0);
}
