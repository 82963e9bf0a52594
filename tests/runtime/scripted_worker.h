#pragma once
// A real thread that plays the part of a pool worker in the way a test chooses, for
// testing StopThread.

#include <windows.h>

#include <atomic>

#include "runtime/stop_thread.h"

struct WorkerScript {
  // Idle: waits on its stop event (clearing heartbeat at each wait time-out) and ends
  // once it is signalled. Busy: holds its lock (locked = 1 from the start) and ends
  // busyAfterStopMs after the first stop request, or only when released (kUntilReleased).
  bool busy;
  DWORD busyAfterStopMs;
  // While busy after the stop request, clears heartbeat this often (0: never).
  DWORD heartbeatEveryMs;
};

constexpr DWORD kUntilReleased = INFINITE;
constexpr WorkerScript kIdleWorker{false, 0, 0};
constexpr WorkerScript kStuckWorker{true, kUntilReleased, 0};

class ScriptedWorker {
 public:
  explicit ScriptedWorker(const WorkerScript& script);
  ~ScriptedWorker();
  ScriptedWorker(const ScriptedWorker&) = delete;
  ScriptedWorker& operator=(const ScriptedWorker&) = delete;

  HANDLE stopEvent() const { return stopEvent_; }
  HANDLE thread() const { return thread_; }
  ThreadStatus& status() { return status_; }

  // Lets a worker that waits for release end.
  void release() { released_.store(true); }
  // Whether the thread has ended within waitMs.
  bool hasEnded(DWORD waitMs = 0) const;

 private:
  static DWORD WINAPI Run(LPVOID self);
  void runIdle();
  void runBusy();
  bool stopRequested() const;

  const WorkerScript script_;
  ThreadStatus status_{};
  std::atomic<bool> released_{false};
  HANDLE stopEvent_;
  HANDLE thread_;
};
