#pragma once
// The kernel object of a thread: waitable, signalled once the thread has ended.

#include <windows.h>

#include <memory>

#include "kernel_objects.h"

namespace platform {

class ThreadObject : public KernelObject {
 public:
  ThreadObject(DWORD threadId, DWORD initialSuspendCount, LPTHREAD_START_ROUTINE startRoutine,
               LPVOID startParameter)
      : KernelObject(KernelObjectType::thread),
        id(threadId),
        routine(startRoutine),
        parameter(startParameter),
        suspendCount(initialSuspendCount) {}

  bool isSignalled() const override { return ended; }

  const DWORD id;
  const LPTHREAD_START_ROUTINE routine;
  const LPVOID parameter;
  // Guarded by KernelMutex().
  DWORD suspendCount;
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
};

// The calling thread's object; threads not made by CreateThread get one on first use.
std::shared_ptr<ThreadObject> CurrentThreadObject();

}  // namespace platform
