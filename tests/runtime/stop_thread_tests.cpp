#include <gtest/gtest.h>

#include "runtime/stop_thread.h"
#include "scripted_worker.h"

namespace {

constexpr DWORD kShortTimeoutMs = 100;
constexpr DWORD kGenerousTimeoutMs = 3000;
// How long a thread that has been told to end may take to do so.
constexpr DWORD kThreadEndWaitMs = 10000;

int32_t Read(const std::atomic<int32_t>& word) { return word.load(std::memory_order_relaxed); }

bool IsSignalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

#ifdef _WIN32
constexpr int32_t kForcedEndResult = kStopTerminated;
#else
// The Linux stand-in refuses to terminate a thread from outside.
constexpr int32_t kForcedEndResult = kStopTerminateFailed;
#endif

TEST(StopThread, EarlierStopRequestMeansNothingIsDone) {
  HANDLE stopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ThreadStatus status{};
  status.stopRequests = 3;
  EXPECT_EQ(StopThread(stopEvent, nullptr, &status, kShortTimeoutMs, false, "Worker"),
            kStopAlreadyRequested);
  EXPECT_FALSE(IsSignalled(stopEvent));
  EXPECT_EQ(Read(status.stopRequests), 3);
  EXPECT_EQ(Read(status.heartbeat), 0);
  CloseHandle(stopEvent);
}

TEST(StopThread, IdleWorkerEndsThroughItsStopEvent) {
  ScriptedWorker worker(kIdleWorker);
  EXPECT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kShortTimeoutMs,
                       false, "Idle Worker"),
            kStopEnded);
  // StopThread may return on the worker's own "exited" word, set just before its thread ends.
  EXPECT_TRUE(worker.hasEnded(kThreadEndWaitMs));
  EXPECT_EQ(Read(worker.status().exited), 1);
  // The idle path asks once.
  EXPECT_EQ(Read(worker.status().stopRequests), 1);
}

TEST(StopThread, SecondStopOfTheSameWorkerDoesNothing) {
  ScriptedWorker worker(kIdleWorker);
  ASSERT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kShortTimeoutMs,
                       false, "Idle Worker"),
            kStopEnded);
  EXPECT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kShortTimeoutMs,
                       false, "Idle Worker"),
            kStopAlreadyRequested);
  EXPECT_EQ(Read(worker.status().stopRequests), 1);
}

// A worker that has reported itself ended is not asked for its exit code: here the thread
// is in fact still running, and StopThread returns all the same.
TEST(StopThread, WorkerThatReportedItsEndIsNotWaitedFor) {
  ScriptedWorker worker(kStuckWorker);
  worker.status().locked = 0;
  worker.status().exited = 1;
  EXPECT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kShortTimeoutMs,
                       false, "Ended Worker"),
            kStopEnded);
  EXPECT_FALSE(worker.hasEnded());
  EXPECT_TRUE(IsSignalled(worker.stopEvent()));
  EXPECT_EQ(Read(worker.status().stopRequests), 1);
}

// Still inside its exit steps (exiting set): the thread's end is awaited.
TEST(StopThread, WorkerInsideItsExitStepsIsWaitedFor) {
  ScriptedWorker worker(kIdleWorker);
  worker.status().exiting = 1;
  worker.status().exited = 1;
  EXPECT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kShortTimeoutMs,
                       false, "Exiting Worker"),
            kStopEnded);
  EXPECT_TRUE(worker.hasEnded());
}

TEST(StopThread, BusyWorkerThatEndsWithinTheTimeOut) {
  ScriptedWorker worker(WorkerScript{true, 30, 0});
  EXPECT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kGenerousTimeoutMs,
                       false, "Busy Worker"),
            kStopEnded);
  EXPECT_TRUE(worker.hasEnded());
  // The busy path repeats its request on every pass.
  EXPECT_GT(Read(worker.status().stopRequests), 1);
}

TEST(StopThread, WorkerInLineForItsLockCountsAsBusy) {
  ScriptedWorker worker(kStuckWorker);
  worker.status().locked = 0;
  worker.status().pending = 1;
  EXPECT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kShortTimeoutMs,
                       false, "Pending Worker"),
            kForcedEndResult);
}

// Busy four times as long as the time-out, but clearing heartbeat every 20 ms.
TEST(StopThread, HeartbeatRestartsTheTimeOut) {
  constexpr DWORD kTimeoutMs = 150;
  ScriptedWorker worker(WorkerScript{true, 4 * kTimeoutMs, 20});
  EXPECT_EQ(StopThread(worker.stopEvent(), worker.thread(), &worker.status(), kTimeoutMs, false,
                       "Beating Worker"),
            kStopEnded);
  EXPECT_TRUE(worker.hasEnded());
}

TEST(StopThread, BusyWorkerPastTheTimeOutIsForcedToEnd) {
  ScriptedWorker worker(kStuckWorker);
  const int32_t result = StopThread(worker.stopEvent(), worker.thread(), &worker.status(),
                                    kShortTimeoutMs, false, "Stuck Worker");
  EXPECT_EQ(result, kForcedEndResult);
  EXPECT_EQ(worker.hasEnded(), result == kStopTerminated);
  EXPECT_EQ(Read(worker.status().heartbeat), 1);
}

// In a pass where the time-out has expired and the thread has ended, the time-out wins.
TEST(StopThread, ExpiredTimeOutIsTestedBeforeTheExitCode) {
  ScriptedWorker worker(kIdleWorker);
  SetEvent(worker.stopEvent());
  ASSERT_TRUE(worker.hasEnded(5000));
  worker.status().locked = 1;
  const int32_t result =
      StopThread(worker.stopEvent(), worker.thread(), &worker.status(), 0, false, "Late Worker");
  EXPECT_TRUE(result == kStopTerminated || result == kStopTerminateFailed) << result;
}

}  // namespace
