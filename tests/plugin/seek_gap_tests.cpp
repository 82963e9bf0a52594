// The gap that separates a held rewind from a fresh one, at its exact boundary: the dispatch
// runs in this program on a window of its own, with a scripted key code and the test's clock.
#include <gtest/gtest.h>
#include <windows.h>

#include "irremote/remote_key_codes.h"
#include "plugin/host_contract.h"
#include "plugin/host_window_subclass.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/player/remote_functions.h"
#include "plugin/player/seek_commands.h"
#include "plugin/plugin_lifecycle.h"
#include "plugin/remote_key_dispatch.h"

namespace {

uint32_t scriptedKey = 0;
DWORD clockNow = 0;
int rewinds = 0;
int otherCommands = 0;

int keyReads = 0;

uint32_t __stdcall ScriptedKeyCode(uint32_t*) {
  ++keyReads;
  return scriptedKey;
}

DWORD WINAPI TestClock() { return clockNow; }

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && wParam == HostCommand::kRewind) {
    ++rewinds;
  } else if (message == WM_COMMAND) {
    ++otherCommands;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct GapCase {
  const char* name;
  DWORD previous;  // tick of the previous backward seek
  DWORD now;
  int rewinds;
};

void PrintTo(const GapCase& gapCase, std::ostream* out) { *out << gapCase.name; }

constexpr DWORD kLastTick = 0xFFFFFFFF;

class SeekGapTest : public testing::TestWithParam<GapCase> {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZedoSeekGapTest";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                              nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    IR_GetKeyCode = ScriptedKeyCode;
    previousWindowProc = CountingProc;
    seekTickSource = TestClock;
    remoteActive = true;
  }
  void TearDown() override {
    remoteActive = false;
    seekTickSource = GetTickCount;
    previousWindowProc = nullptr;
    reportWaitingMessage = 0;
    IR_GetKeyCode = nullptr;
    seekMode = FALSE;
    if (window_ != nullptr) DestroyWindow(window_);
  }

  // One poll tick that reads key: the rewinds it sent.
  int RewindsOfTick(uint32_t key, DWORD previous, DWORD now) {
    lastSeekBackwardTick = previous;
    const int sent = RewindsOfMessage(key, now, WM_TIMER, kPollTimerId);
    EXPECT_EQ(lastSeekBackwardTick, now) << "the seek's tick was not kept";
    return sent;
  }

  // The rewinds sent while the dispatch handles message, the key scripted and the clock at now.
  int RewindsOfMessage(uint32_t key, DWORD now, UINT message, WPARAM wParam) {
    scriptedKey = key;
    clockNow = now;
    rewinds = 0;
    otherCommands = 0;
    RemoteKeyDispatch(window_, message, wParam, 0);
    EXPECT_EQ(otherCommands, 0);
    return rewinds;
  }

  HWND window_ = nullptr;
};

TEST_P(SeekGapTest, RewindKeySendsThreeFromTheGapOn) {
  const GapCase& gap = GetParam();
  EXPECT_EQ(RewindsOfTick(REMOTE_KEY_REWIND, gap.previous, gap.now), gap.rewinds);
}

TEST_P(SeekGapTest, VolumeDownInSeekModeSendsThreeFromTheGapOn) {
  const GapCase& gap = GetParam();
  seekMode = TRUE;
  EXPECT_EQ(RewindsOfTick(REMOTE_KEY_VOLUME_DOWN, gap.previous, gap.now), gap.rewinds);
}

// The library's report message reads the key as a poll tick does, and the held-rewind gap
// spans both: a tick, then a report 33 ms later, then one 100 ms after that.
TEST_F(SeekGapTest, ReportMessageReadsTheKeyAndSharesTheGapWithTheTicks) {
  reportWaitingMessage = RegisterWindowMessageW(L"ZedoSeekGapTest.ReportWaiting");
  ASSERT_NE(reportWaitingMessage, 0u);
  lastSeekBackwardTick = 0;
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 5000, WM_TIMER, kPollTimerId), 3);
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 5033, reportWaitingMessage, 0), 1);
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 5133, reportWaitingMessage, 0), 3);
  EXPECT_EQ(lastSeekBackwardTick, 5133u);
  // Other timers and messages read nothing.
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 9000, WM_TIMER, kPollTimerId + 1), 0);
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 9000, WM_NULL, 0), 0);
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 9000, reportWaitingMessage + 1, 0), 0);
}

// Without a report message asked for, not even WM_NULL (0) reads a key.
TEST_F(SeekGapTest, NoReportMessageAskedForReadsNothingOutsideTheTicks) {
  reportWaitingMessage = 0;
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 9000, WM_NULL, 0), 0);
}

// A procedure left in the host window's chain after quit reads no key, at a poll tick or a
// report message, and passes every message on.
TEST_F(SeekGapTest, WhileTheRemoteIsOffMessagesAreOnlyPassedOn) {
  reportWaitingMessage = RegisterWindowMessageW(L"ZedoSeekGapTest.ReportWaiting");
  remoteActive = false;
  keyReads = 0;
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 9000, WM_TIMER, kPollTimerId), 0);
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 9000, reportWaitingMessage, 0), 0);
  EXPECT_EQ(RewindsOfMessage(REMOTE_KEY_REWIND, 9000, WM_COMMAND, HostCommand::kRewind), 1);
  EXPECT_EQ(keyReads, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, SeekGapTest,
    testing::Values(GapCase{"SameTick", 5000, 5000, 1}, GapCase{"Ms99", 5000, 5099, 1},
                    GapCase{"Ms100", 5000, 5100, 3}, GapCase{"Ms101", 5000, 5101, 3},
                    GapCase{"Ms99AcrossTheWrap", kLastTick - 49, 49, 1},
                    GapCase{"Ms100AcrossTheWrap", kLastTick - 49, 50, 3},
                    GapCase{"Ms99EndingAtTheLastTick", kLastTick - 99, kLastTick, 1},
                    GapCase{"Ms100EndingAtZero", kLastTick - 99, 0, 3},
                    GapCase{"HalfTheCounterLater", 5000, 5000 + 0x80000000u, 3}),
    [](const testing::TestParamInfo<GapCase>& info) { return info.param.name; });

}  // namespace
