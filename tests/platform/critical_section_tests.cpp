/*
 * Checks that a Windows critical section lets its owner enter repeatedly and shuts out other
 * threads until the last leave. The fixture makes a fresh section before each test and deletes it
 * afterwards. One test counts enters against leaves and asks a probe thread for the outcome, while
 * the other has two threads raise one shared counter.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/platform/scoped_handle.h"

namespace {

class CriticalSectionTest : public testing::Test {
 protected:
  void SetUp() override { InitializeCriticalSection(&section_); }
  void TearDown() override { DeleteCriticalSection(&section_); }

  // Whether another thread could enter the section right now.
  bool OtherThreadCanEnter() {
    // The probe needs its own thread, because the calling thread may own the section and would
    // simply be let in again.
    ScopedHandle probe(CreateThread(nullptr, 0, TryEnterAndLeave, &section_, 0, nullptr));
    EXPECT_EQ(WaitForSingleObject(probe.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD entered = 0;
    EXPECT_TRUE(GetExitCodeThread(probe.get(), &entered));
    return entered == 1;
  }

  static DWORD WINAPI TryEnterAndLeave(LPVOID parameter) {
    auto* section = static_cast<CRITICAL_SECTION*>(parameter);
    if (!TryEnterCriticalSection(section)) return 0;
    LeaveCriticalSection(section);
    return 1;
  }

  CRITICAL_SECTION section_;
};

TEST_F(CriticalSectionTest, OwnerMayEnterAgainAndHoldsItUntilTheLastLeave) {
  EnterCriticalSection(&section_);
  EnterCriticalSection(&section_);
  EXPECT_TRUE(TryEnterCriticalSection(&section_));
  LeaveCriticalSection(&section_);
  LeaveCriticalSection(&section_);
  // Three enters and two leaves so far, so this thread still owns the section once.
  EXPECT_FALSE(OtherThreadCanEnter());
  LeaveCriticalSection(&section_);
  EXPECT_TRUE(OtherThreadCanEnter());
}

struct SharedCounter {
  CRITICAL_SECTION* section;
  int value;  // touched only inside the section
};

DWORD WINAPI CountInsideSection(LPVOID parameter) {
  auto* counter = static_cast<SharedCounter*>(parameter);
  for (int i = 0; i < 20000; ++i) {
    EnterCriticalSection(counter->section);
    counter->value = counter->value + 1;
    LeaveCriticalSection(counter->section);
  }
  return 0;
}

TEST_F(CriticalSectionTest, ThreadsTakeTurnsInsideTheSection) {
  SharedCounter counter{&section_, 0};
  ScopedHandle first(CreateThread(nullptr, 0, CountInsideSection, &counter, 0, nullptr));
  ScopedHandle second(CreateThread(nullptr, 0, CountInsideSection, &counter, 0, nullptr));
  const HANDLE threads[] = {first.get(), second.get()};
  ASSERT_EQ(WaitForMultipleObjects(2, threads, TRUE, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  // Two threads times 20000 rounds; an increment lost to overlap would leave a lower total.
  EXPECT_EQ(counter.value, 40000);
}

}  // namespace
