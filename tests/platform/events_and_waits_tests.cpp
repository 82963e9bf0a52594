/*
 * Pins down how Windows events, threads and the two wait functions behave together. Most checks
 * wait with a timeout of 0, which turns a wait into a test of the current state, though a
 * successful one still clears an auto-reset event. The order of waits within a test therefore
 * matters, since each check can change what the next one sees. Other tests cover real time-outs,
 * signals from a second thread, ended threads and handles that were already closed.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "tests/platform/scoped_handle.h"

namespace {

struct EventKindCase {
  bool manualReset;
  DWORD secondWait;  // a second wait after one SetEvent
};

class EventKindTest : public testing::TestWithParam<EventKindCase> {};

TEST_P(EventKindTest, SetSignalsAndOnlyAutoResetEventsClearOnAWait) {
  ScopedHandle event(NewEvent(GetParam().manualReset));
  ASSERT_NE(event.get(), nullptr);
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(SetEvent(event.get()));
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
  // With one SetEvent, an auto-reset event was cleared by the wait above and times out here, while
  // a manual-reset event still satisfies the wait.
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), GetParam().secondWait);
  ASSERT_TRUE(ResetEvent(event.get()));
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

INSTANTIATE_TEST_SUITE_P(Events, EventKindTest,
                         testing::Values(EventKindCase{false, WAIT_TIMEOUT},
                                         EventKindCase{true, WAIT_OBJECT_0}));

TEST(Events, InitialStateIsHonoured) {
  ScopedHandle signalled(NewEvent(false, true));
  ScopedHandle clear(NewEvent(true, false));
  EXPECT_EQ(WaitForSingleObject(signalled.get(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(clear.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// Four auto-reset events, some of them signalled before a wait for any.
class WaitAnyTest : public testing::TestWithParam<std::vector<DWORD>> {
 protected:
  void SetUp() override {
    for (auto& event : events_) {
      event = std::make_unique<ScopedHandle>(NewEvent(false));
      handles_.push_back(event->get());
    }
  }

  // Owns the events; handles_ holds the plain handles in the same order, so an index reported by a
  // wait is also an index into this array.
  std::array<std::unique_ptr<ScopedHandle>, 4> events_;
  std::vector<HANDLE> handles_;
};

TEST_P(WaitAnyTest, ReportsLowestSignalledIndexAndResetsOnlyThatEvent) {
  const std::vector<DWORD>& signalled = GetParam();
  for (DWORD index : signalled) ASSERT_TRUE(SetEvent(handles_[index]));
  // The first entry is the lowest only because the parameter lists are written in ascending order;
  // keep new ones sorted.
  const DWORD lowest = signalled.front();

  // For {1, 3} this returns WAIT_OBJECT_0 + 1 and clears event 1, leaving event 3 set for the loop
  // below.
  EXPECT_EQ(WaitForMultipleObjects(4, handles_.data(), FALSE, 0), WAIT_OBJECT_0 + lowest);

  for (DWORD index = 0; index < 4; ++index) {
    const bool wasSet = std::find(signalled.begin(), signalled.end(), index) != signalled.end();
    const bool stillSet = wasSet && index != lowest;
    EXPECT_EQ(WaitForSingleObject(handles_[index], 0),
              static_cast<DWORD>(stillSet ? WAIT_OBJECT_0 : WAIT_TIMEOUT))
        << "event " << index;
  }
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitAnyTest,
                         testing::Values(std::vector<DWORD>{0}, std::vector<DWORD>{3},
                                         std::vector<DWORD>{1, 3}, std::vector<DWORD>{0, 2},
                                         std::vector<DWORD>{1, 2, 3}));

TEST(Waits, WaitAnyLeavesManualResetEventsSignalled) {
  ScopedHandle first(NewEvent(true));
  ScopedHandle second(NewEvent(true, true));
  const HANDLE handles[] = {first.get(), second.get()};
  // Only the second handle is signalled, hence index 1. The repeated call gets the same answer
  // because a wait does not clear a manual-reset event.
  EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, 0), WAIT_OBJECT_0 + 1);
}

TEST(Waits, WaitAllTakesNoSignalUntilEveryEventIsSignalled) {
  ScopedHandle a(NewEvent(false, true));
  ScopedHandle b(NewEvent(false));
  ScopedHandle c(NewEvent(false, true));
  const HANDLE handles[] = {a.get(), b.get(), c.get()};

  // Events a and c are signalled but b is not, so the wait for all fails. The next wait shows that
  // a kept its signal through the failed attempt.
  EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(a.get(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
  ASSERT_TRUE(SetEvent(a.get()));  // the check above took its signal

  ASSERT_TRUE(SetEvent(b.get()));
  EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  // The successful wait took the signals of all three auto-reset events at once.
  for (HANDLE event : handles) {
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  }
}

// Pauses before each SetEvent, so the waiting thread is likely blocked already and sees the events
// become signalled one by one rather than together.
DWORD WINAPI SetEventsAfterPause(LPVOID parameter) {
  const auto* events = static_cast<const std::vector<HANDLE>*>(parameter);
  for (HANDLE event : *events) {
    Sleep(20);
    SetEvent(event);
  }
  return 0;
}

TEST(Waits, WaitAllReturnsOnceAnotherThreadHasSetEveryEvent) {
  ScopedHandle a(NewEvent(false));
  ScopedHandle b(NewEvent(true));
  // The setter thread reads this vector through a pointer, so it has to outlive the thread; the
  // last wait of the test watches for the thread's end.
  const std::vector<HANDLE> handles = {a.get(), b.get()};
  ScopedHandle setter(CreateThread(nullptr, 0, SetEventsAfterPause,
                                   const_cast<std::vector<HANDLE>*>(&handles), 0, nullptr));
  ASSERT_NE(setter.get(), nullptr);

  EXPECT_EQ(WaitForMultipleObjects(2, handles.data(), TRUE, 10000),
            static_cast<DWORD>(WAIT_OBJECT_0));
  // The wait for all cleared the auto-reset event a but left the manual-reset event b signalled.
  EXPECT_EQ(WaitForSingleObject(a.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(b.get(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(setter.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
}

class TimeOutTest : public testing::TestWithParam<DWORD> {};

TEST_P(TimeOutTest, UnsignalledWaitTimesOutNoEarlierThanAsked) {
  ScopedHandle event(NewEvent(false));
  const HANDLE handles[] = {event.get(), event.get()};
  const DWORD timeout = GetParam();
  // GetTickCount advances in steps of up to 16 ms on Windows.
  const DWORD tolerance = 16;

  DWORD start = GetTickCount();
  EXPECT_EQ(WaitForSingleObject(event.get(), timeout), static_cast<DWORD>(WAIT_TIMEOUT));
  // The unsigned subtraction stays right even if the tick count wraps to 0 in between. Adding the
  // tolerance on this side avoids going below zero for a timeout of 0; for 30, at least 14
  // measured milliseconds are enough.
  EXPECT_GE(GetTickCount() - start + tolerance, timeout);

  start = GetTickCount();
  EXPECT_EQ(WaitForMultipleObjects(1, handles, FALSE, timeout), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(GetTickCount() - start + tolerance, timeout);
}

INSTANTIATE_TEST_SUITE_P(Waits, TimeOutTest, testing::Values(0u, 30u, 120u));

TEST(Waits, ClosedHandleMakesEveryWaitFail) {
  ScopedHandle valid(NewEvent(true, true));
  ScopedHandle closed(NewEvent(true, true));
  // The raw value is kept before closing, so the waits below get a handle that no longer refers to
  // an event.
  const HANDLE stale = closed.get();
  ASSERT_TRUE(closed.close());
  const HANDLE handles[] = {valid.get(), stale};

  // Resetting the last error first makes sure that the code checked afterwards comes from this
  // call and not from an earlier one.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(stale, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // The valid event comes first and is signalled, yet the wait fails even when any one handle
  // would do: one bad handle spoils the whole call.
  for (BOOL waitAll : {FALSE, TRUE}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WaitForMultipleObjects(2, handles, waitAll, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
}

TEST(Handles, ClosedHandleIsInvalidForEveryCall) {
  ScopedHandle event(NewEvent(false));
  const HANDLE stale = event.get();
  ASSERT_TRUE(event.close());

  // The test opens no new handle between closing the event and these calls, since Windows may give
  // a freed handle value to a new object.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(SetEvent(stale));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(ResetEvent(stale));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(CloseHandle(stale));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

DWORD WINAPI ReturnAfterPause(LPVOID) {
  Sleep(30);
  // A value other than 0, the starting value of exitCode in the test, shows that the code really
  // came from the thread.
  return 7;
}

TEST(Waits, WaitOnThreadHandleReturnsWhenTheThreadHasEnded) {
  ScopedHandle thread(CreateThread(nullptr, 0, ReturnAfterPause, nullptr, 0, nullptr));
  ASSERT_NE(thread.get(), nullptr);
  EXPECT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD exitCode = 0;
  ASSERT_TRUE(GetExitCodeThread(thread.get(), &exitCode));
  EXPECT_EQ(exitCode, 7u);
  // An ended thread stays signalled.
  EXPECT_EQ(WaitForSingleObject(thread.get(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
}

}  // namespace
