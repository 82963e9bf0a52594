// Threads: creation (optionally suspended), resumption, exit codes and priorities.
// Suspending a running thread and terminating a thread from outside have no sound POSIX
// counterpart; those calls fail with ERROR_CALL_NOT_IMPLEMENTED.

#include <limits.h>
#include <pthread.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "kernel_objects.h"
#include "thread_object.h"

namespace platform {

namespace {

// Set by ThreadMain, or on demand by CurrentThreadObject. This reference keeps the object alive
// while the thread runs, even after every handle to it is closed.
thread_local std::shared_ptr<ThreadObject> currentThread;
// Carries the exit code from the routine's return value or from ExitThread to ThreadEndGuard.
// Being thread-local, it needs no lock.
thread_local DWORD currentExitCode = 0;

DWORD NewThreadId() {
  // Nonzero multiples of 4 like Win32 thread identifiers.
  static std::atomic<DWORD> counter{0};
  // Yields 0x100, 0x104, 0x108 and so on. Relaxed order is enough because only the uniqueness of
  // each value matters.
  return 0x100 + 4 * counter.fetch_add(1, std::memory_order_relaxed);
}

void WaitUntilResumed(ThreadObject& thread) {
  std::unique_lock<std::mutex> lock(KernelMutex());
  // The condition variable is shared by all kernel objects, so wake-ups meant for others are
  // expected and the predicate filters them out. It is also tested before sleeping, so a
  // ResumeThread that came earlier is not missed.
  KernelStateChanged().wait(lock, [&thread] { return thread.suspendCount == 0; });
}

// Marks the thread ended with its exit code, also when ExitThread unwinds its stack.
class ThreadEndGuard {
 public:
  explicit ThreadEndGuard(ThreadObject& thread) : thread_(thread) {}
  ~ThreadEndGuard() {
    {
      // Exit code and end flag change under one lock, so whoever sees the thread as ended also
      // sees its final exit code.
      std::lock_guard<std::mutex> lock(KernelMutex());
      thread_.exitCode = currentExitCode;
      thread_.ended = true;
    }
    // Notified after the lock is released, so woken waiters do not immediately block on it.
    KernelStateChanged().notify_all();
  }
  ThreadEndGuard(const ThreadEndGuard&) = delete;
  ThreadEndGuard& operator=(const ThreadEndGuard&) = delete;

 private:
  ThreadObject& thread_;
};

void* ThreadMain(void* argument) {
  auto* handOver = static_cast<std::shared_ptr<ThreadObject>*>(argument);
  // Must happen before the routine runs; otherwise CurrentThreadObject would make a second object
  // with a different id for this thread.
  currentThread = std::move(*handOver);
  delete handOver;
  WaitUntilResumed(*currentThread);
  // Declared after the wait and before the routine, so it covers both ways out: a normal return,
  // and the unwinding started by ExitThread.
  ThreadEndGuard endGuard(*currentThread);
  currentExitCode = currentThread->routine(currentThread->parameter);
  return nullptr;
}

// Starts a detached thread, since nobody joins it: its end is published through the ThreadObject
// instead. Returns false when the attributes or the thread cannot be created.
bool StartPosixThread(const std::shared_ptr<ThreadObject>& thread, SIZE_T stackSize) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize != 0) {
    // pthread_attr_setstacksize rejects sizes below PTHREAD_STACK_MIN, so smaller requests are
    // raised to it: where the minimum is 16384, a request for 4096 becomes 16384. A size of 0
    // keeps the system default.
    pthread_attr_setstacksize(&attributes, std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN));
  }
  // pthread_create passes a single pointer, so the new thread's reference travels in a
  // heap-allocated shared_ptr.
  auto* handOver = new std::shared_ptr<ThreadObject>(thread);
  pthread_t posixThread;
  const bool started = pthread_create(&posixThread, &attributes, ThreadMain, handOver) == 0;
  pthread_attr_destroy(&attributes);
  // Once started, the thread owns and deletes the hand-over, so it may be freed here only on
  // failure.
  if (!started) delete handOver;
  return started;
}

// Callers hold KernelMutex(). The static cast relies on the type check in FindObjectOfType, which
// also sets the last error when it returns null.
std::shared_ptr<ThreadObject> FindThread(HANDLE hThread) {
  return std::static_pointer_cast<ThreadObject>(
      FindObjectOfType(hThread, KernelObjectType::thread));
}

bool IsThreadPriority(int priority) {
  // Accepts -2 to 2 plus the two outliers, -15 (idle) and 15 (time critical); a value such as 3 is
  // rejected.
  return (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
         priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
}

}  // namespace

std::shared_ptr<ThreadObject> CurrentThreadObject() {
  if (!currentThread) {
    // Such a thread has no start routine and is not suspended. No lock is needed, as only the
    // calling thread touches its own pointer.
    currentThread = std::make_shared<ThreadObject>(NewThreadId(), 0, nullptr, nullptr);
  }
  return currentThread;
}

}  // namespace platform

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize,
                           LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                           DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (lpStartAddress == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DWORD suspendCount = (dwCreationFlags & CREATE_SUSPENDED) != 0 ? 1 : 0;
  auto thread = std::make_shared<platform::ThreadObject>(platform::NewThreadId(), suspendCount,
                                                         lpStartAddress, lpParameter);
  if (!platform::StartPosixThread(thread, dwStackSize)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The id has to be read before `thread` is moved into the handle table below. The new thread may
  // already be running, or even have ended, by now; the shared object stays valid either way.
  if (lpThreadId != nullptr) *lpThreadId = thread->id;
  std::lock_guard<std::mutex> lock(platform::KernelMutex());
  return platform::InsertHandle(std::move(thread));
}

DWORD WINAPI ResumeThread(HANDLE hThread) {
  DWORD previousCount;
  {
    std::lock_guard<std::mutex> lock(platform::KernelMutex());
    const std::shared_ptr<platform::ThreadObject> thread = platform::FindThread(hThread);
    if (!thread) return static_cast<DWORD>(-1);
    previousCount = thread->suspendCount;
    // The count stops at 0, so resuming a running thread changes nothing and returns 0.
    if (previousCount > 0) --thread->suspendCount;
  }
  // Only the step from 1 to 0 can release the thread. After CREATE_SUSPENDED the first call
  // returns 1 and wakes it.
  if (previousCount == 1) platform::KernelStateChanged().notify_all();
  return previousCount;
}

DWORD WINAPI SuspendThread(HANDLE hThread) {
  std::lock_guard<std::mutex> lock(platform::KernelMutex());
  // The handle is checked first, so a bad one reports ERROR_INVALID_HANDLE and not the missing
  // implementation.
  if (!platform::FindThread(hThread)) return static_cast<DWORD>(-1);
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return static_cast<DWORD>(-1);
}

BOOL WINAPI TerminateThread(HANDLE hThread, DWORD) {
  std::lock_guard<std::mutex> lock(platform::KernelMutex());
  if (!platform::FindThread(hThread)) return FALSE;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

void WINAPI ExitThread(DWORD dwExitCode) {
  // Unwinds the thread's stack; ThreadMain's guard then records the exit code.
  platform::currentExitCode = dwExitCode;
  // Does not return, so ThreadMain never reaches the assignment of the routine's result and the
  // code stored above survives.
  pthread_exit(nullptr);
}

BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  if (lpExitCode == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(platform::KernelMutex());
  const std::shared_ptr<platform::ThreadObject> thread = platform::FindThread(hThread);
  if (!thread) return FALSE;
  *lpExitCode = thread->exitCode;
  // Until ThreadEndGuard has run, the code delivered is STILL_ACTIVE (259).
  return TRUE;
}

BOOL WINAPI SetThreadPriority(HANDLE hThread, int nPriority) {
  // The checks run from value to handle to support: 3 gives ERROR_INVALID_PARAMETER whatever the
  // handle, while THREAD_PRIORITY_HIGHEST on a valid thread gives ERROR_CALL_NOT_IMPLEMENTED.
  if (!platform::IsThreadPriority(nPriority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(platform::KernelMutex());
  const std::shared_ptr<platform::ThreadObject> thread = platform::FindThread(hThread);
  if (!thread) return FALSE;
  if (nPriority != THREAD_PRIORITY_NORMAL) {
    // Ordinary Linux threads all run at one priority; only "normal" is honoured.
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
  }
  return TRUE;
}

int WINAPI GetThreadPriority(HANDLE hThread) {
  std::lock_guard<std::mutex> lock(platform::KernelMutex());
  const std::shared_ptr<platform::ThreadObject> thread = platform::FindThread(hThread);
  // SetThreadPriority accepts nothing but normal, so no priority is stored; the look-up only tells
  // valid handles from invalid ones.
  return thread ? THREAD_PRIORITY_NORMAL : THREAD_PRIORITY_ERROR_RETURN;
}

DWORD WINAPI GetCurrentThreadId(void) { return platform::CurrentThreadObject()->id; }
