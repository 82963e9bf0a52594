/*
 * Pins down the life of a thread made with CreateThread: suspended start, exit codes, ExitThread,
 * closed handles, priority and identifiers. Thread functions report through a ThreadProbe owned by
 * the test or through their exit code, which ExitCodeOf reads. To hold a thread in its running
 * state, a test puts an event in the probe before creating the thread, polls ran until the thread
 * has started, and sets the event to let it end. A final exit code is read only after waiting on
 * the thread.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "tests/platform/scoped_handle.h"

namespace {

// The atomics are written by the thread while the test may be reading them. The release handle is
// a plain field, so it has to be set before the thread is created.
struct ThreadProbe {
  std::atomic<bool> ran{false};
  std::atomic<DWORD> seenThreadId{0};
  HANDLE release = nullptr;  // when set, the thread waits for it before it ends
};

DWORD WINAPI RecordAndReturn42(LPVOID parameter) {
  auto* probe = static_cast<ThreadProbe*>(parameter);
  probe->seenThreadId = GetCurrentThreadId();
  // Set after the identifier, so whoever sees ran as true also sees seenThreadId filled in.
  probe->ran = true;
  if (probe->release != nullptr) WaitForSingleObject(probe->release, INFINITE);
  return 42;
}

// A failed query is reported but doesn't stop the test; the caller then gets 0, so a test that
// expects 0 relies on the EXPECT_TRUE to fail.
DWORD ExitCodeOf(HANDLE thread) {
  DWORD exitCode = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
  return exitCode;
}

TEST(Threads, SuspendedThreadRunsOnlyAfterResume) {
  ThreadProbe probe;
  DWORD threadId = 0;
  ScopedHandle thread(
      CreateThread(nullptr, 0, RecordAndReturn42, &probe, CREATE_SUSPENDED, &threadId));
  ASSERT_NE(thread.get(), nullptr);
  EXPECT_NE(threadId, 0u);

  // Gives a thread that wrongly ignored CREATE_SUSPENDED time to run and be noticed.
  Sleep(50);
  EXPECT_FALSE(probe.ran);
  EXPECT_EQ(ExitCodeOf(thread.get()), static_cast<DWORD>(STILL_ACTIVE));
  // A timeout of 0 polls the state without blocking.
  EXPECT_EQ(WaitForSingleObject(thread.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

  // ResumeThread returns the suspend count from before the call: 1 for a thread created suspended,
  // 0 for one already running.
  EXPECT_EQ(ResumeThread(thread.get()), 1u);
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(probe.ran);
  EXPECT_EQ(probe.seenThreadId, threadId);
  EXPECT_EQ(ExitCodeOf(thread.get()), 42u);
}

TEST(Threads, ExitCodeIsStillActiveWhileTheThreadRuns) {
  ScopedHandle release(NewEvent(true));
  ThreadProbe probe;
  probe.release = release.get();
  ScopedHandle thread(CreateThread(nullptr, 0, RecordAndReturn42, &probe, 0, nullptr));
  ASSERT_NE(thread.get(), nullptr);

  while (!probe.ran) Sleep(1);
  EXPECT_EQ(ExitCodeOf(thread.get()), static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_EQ(ResumeThread(thread.get()), 0u);  // not suspended: nothing to resume

  ASSERT_TRUE(SetEvent(release.get()));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(ExitCodeOf(thread.get()), 42u);
}

[[noreturn]] void EndThisThreadWith(DWORD exitCode) { ExitThread(exitCode); }

// Tells the two ways out apart: 5 if ExitThread ended the thread inside the nested call, 1 with
// ran set if control came back here.
DWORD WINAPI ExitFromNestedCall(LPVOID parameter) {
  EndThisThreadWith(5);
  static_cast<ThreadProbe*>(parameter)->ran = true;  // never reached
  return 1;
}

TEST(Threads, ExitThreadEndsTheThreadWithItsCode) {
  ThreadProbe probe;
  ScopedHandle thread(CreateThread(nullptr, 0, ExitFromNestedCall, &probe, 0, nullptr));
  ASSERT_NE(thread.get(), nullptr);
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(ExitCodeOf(thread.get()), 5u);
  EXPECT_FALSE(probe.ran);
}

TEST(Threads, ThreadKeepsRunningAfterItsHandleIsClosed) {
  ScopedHandle release(NewEvent(true));
  ThreadProbe probe;
  probe.release = release.get();
  ScopedHandle thread(
      CreateThread(nullptr, 0, RecordAndReturn42, &probe, CREATE_SUSPENDED, nullptr));
  ASSERT_NE(thread.get(), nullptr);
  ASSERT_EQ(ResumeThread(thread.get()), 1u);
  // close() also clears the stored handle, so the destructor doesn't close it a second time.
  ASSERT_TRUE(thread.close());
  while (!probe.ran) Sleep(1);
  ASSERT_TRUE(SetEvent(release.get()));
}

// The exit code names the step that failed: 1 for setting the priority, 2 for reading back a
// different one, 0 for success.
DWORD WINAPI SetNormalPriority(LPVOID) {
  if (!SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL)) return 1;
  return GetThreadPriority(GetCurrentThread()) == THREAD_PRIORITY_NORMAL ? 0 : 2;
}

TEST(Threads, ThreadCanSetItsOwnPriorityToNormal) {
  ScopedHandle thread(CreateThread(nullptr, 0, SetNormalPriority, nullptr, 0, nullptr));
  ASSERT_NE(thread.get(), nullptr);
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(ExitCodeOf(thread.get()), 0u);
}

TEST(Threads, ThreadCallsFailOnAClosedHandle) {
  ThreadProbe probe;
  ScopedHandle thread(CreateThread(nullptr, 0, RecordAndReturn42, &probe, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  // Copied before close(), because get() returns null afterwards and the test needs the old value.
  const HANDLE stale = thread.get();
  ASSERT_TRUE(thread.close());

  DWORD exitCode = 0;
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(GetExitCodeThread(stale, &exitCode));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetLastError(ERROR_SUCCESS);
  // Failure is (DWORD)-1 here, since 0 is a valid suspend count.
  EXPECT_EQ(ResumeThread(stale), static_cast<DWORD>(-1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// The handle is open but of the wrong kind, and gives the same error as a closed one.
TEST(Threads, EventIsNotAThread) {
  ScopedHandle event(NewEvent(false));
  DWORD exitCode = 0;
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(GetExitCodeThread(event.get(), &exitCode));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Threads, ThreadIdentifiersDifferBetweenThreads) {
  ThreadProbe probe;
  ScopedHandle thread(CreateThread(nullptr, 0, RecordAndReturn42, &probe, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_NE(probe.seenThreadId, GetCurrentThreadId());
  // Two calls on one thread must agree, so the identifier is stable and not made anew for each
  // call.
  EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
}

}  // namespace
