#include <gtest/gtest.h>

#include <string>

#include "runtime/stop_thread.h"
#include "scripted_worker.h"
#include "tests/support/message_box_capture.h"

namespace {

constexpr DWORD kShortTimeoutMs = 100;

// The system's text for the error that the given failing call leaves behind.
template <typename FailingCall>
std::string ErrorTextOf(FailingCall call) {
  EXPECT_FALSE(call());
  return LastErrorText();
}

TEST(StopThreadReport, EarlierStopRequestShowsNothing) {
  MessageBoxCapture capture;
  HANDLE stopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ThreadStatus status{};
  status.stopRequests = 1;
  EXPECT_EQ(StopThread(stopEvent, nullptr, &status, kShortTimeoutMs, true, "Worker"),
            kStopAlreadyRequested);
  EXPECT_TRUE(capture.boxes().empty());
  CloseHandle(stopEvent);
}

TEST(StopThreadReport, StoppedWorkersShowNothing) {
  MessageBoxCapture capture;
  ScriptedWorker idle(kIdleWorker);
  EXPECT_EQ(StopThread(idle.stopEvent(), idle.thread(), &idle.status(), kShortTimeoutMs, true,
                       "Idle Worker"),
            kStopEnded);
  ScriptedWorker busy(WorkerScript{true, 20, 0});
  EXPECT_EQ(StopThread(busy.stopEvent(), busy.thread(), &busy.status(), 3000, true, "Busy Worker"),
            kStopEnded);
  EXPECT_TRUE(capture.boxes().empty());
}

// The forced end lists the status words in the order Pending, Exiting, Exited, Idle,
// Locked and ends with the outcome of TerminateThread.
TEST(StopThreadReport, ForcedEndShowsTheStatusWordsAndTheOutcome) {
  MessageBoxCapture capture;
  ScriptedWorker worker(kStuckWorker);
  worker.status().pending = 5;
  worker.status().exiting = -7;
  worker.status().exited = 0;
  worker.status().idle = 9;
  const int32_t result = StopThread(worker.stopEvent(), worker.thread(), &worker.status(),
                                    kShortTimeoutMs, true, "Stuck Worker");
#ifdef _WIN32
  ASSERT_EQ(result, kStopTerminated);
  const std::string outcome = "Terminate OK";
#else
  ASSERT_EQ(result, kStopTerminateFailed);
  const std::string outcome = ErrorTextOf([&] { return TerminateThread(worker.thread(), 0); });
  EXPECT_FALSE(outcome.empty());
#endif
  const std::vector<CapturedBox> boxes = capture.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_EQ(boxes[0].type, UINT{MB_OK});
  EXPECT_EQ(boxes[0].text,
            "Thread ( Stuck Worker ) terminated with status:\n Pending 5\nExiting -7\nExited "
            "0\nIdle 9\nLocked 1\nwith result :" +
                outcome);
}

// Without a valid thread handle the exit code cannot be read: one box for the failed read
// (time-out 0 ends the wait after the first pass), then the forced end, which fails too.
TEST(StopThreadReport, FailedExitCodeReadIsShownWithTheSystemText) {
  MessageBoxCapture capture;
  HANDLE stopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ThreadStatus status{};
  status.locked = 1;
  const int32_t result = StopThread(stopEvent, nullptr, &status, 0, true, "Lost Worker");
  EXPECT_EQ(result, kStopTerminateFailed);
  DWORD exitCode = 0;
  const std::string readError = ErrorTextOf([&] { return GetExitCodeThread(nullptr, &exitCode); });
  const std::string terminateError = ErrorTextOf([] { return TerminateThread(nullptr, 0); });
  EXPECT_FALSE(readError.empty());
  const std::vector<CapturedBox> boxes = capture.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_EQ(boxes[0].text, "Thread ( Lost Worker ) error gettig exit code:\n result :" + readError);
  EXPECT_EQ(boxes[1].text,
            "Thread ( Lost Worker ) terminated with status:\n Pending 0\nExiting 0\nExited "
            "0\nIdle 0\nLocked 1\nwith result :" +
                terminateError);
  CloseHandle(stopEvent);
}

}  // namespace
