// IRRemote.dll against a test-local LIRC daemon on a loopback port, through its exports.
// winsock2.h must come before windows.h.
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/irremote/fake_lirc_daemon.h"

namespace {

using OpenFunction = DWORD(WINAPI*)(HWND, DWORD, DWORD, DWORD);
using CloseFunction = DWORD(WINAPI*)(HWND, DWORD);
using GetKeyCodeFunction = DWORD(WINAPI*)(DWORD*);
using NoArgumentFunction = DWORD(WINAPI*)();

constexpr DWORD kPollTimeoutMs = 5000;

std::string PressLine(const char* button, int repeat = 0) {
  char line[96];
  snprintf(line, sizeof line, "000000000000%04x %02x %s devinput\n", 0x1000 + repeat, repeat,
           button);
  return line;
}

class IrRemoteTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = LoadLibraryA("IRRemote.dll");
    ASSERT_NE(library_, nullptr);
    open_ = Resolve<OpenFunction>("IR_Open");
    close_ = Resolve<CloseFunction>("IR_Close");
    getKeyCode_ = Resolve<GetKeyCodeFunction>("IR_GetKeyCode");
    getVersion_ = Resolve<NoArgumentFunction>("IR_GetVersion");
    power_ = Resolve<NoArgumentFunction>("IR_Power");
  }

  // GetProcAddress gives a generic function pointer; the export's own type is cast back here.
  template <typename Function>
  static Function Resolve(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library_, name)));
  }

  static void TearDownTestSuite() { FreeLibrary(library_); }

  void SetUp() override {
    ASSERT_NE(open_, nullptr);
    ASSERT_NE(close_, nullptr);
    ASSERT_NE(getKeyCode_, nullptr);
    ASSERT_NE(getVersion_, nullptr);
    ASSERT_NE(power_, nullptr);
    ASSERT_TRUE(daemon_.listening());
  }

  void TearDown() override {
    close_(nullptr, 0);
    SetEnvironmentVariableA("ZEDO_LIRC", nullptr);
  }

  static void PointAt(const std::string& address) {
    SetEnvironmentVariableA("ZEDO_LIRC", address.c_str());
  }

  static bool Open() { return (open_(nullptr, 0, 0, 0) & 0xFF) != 0; }

  void OpenWithDaemon() {
    PointAt("127.0.0.1:" + std::to_string(daemon_.port()));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(daemon_.acceptClient(kPollTimeoutMs));
  }

  static DWORD KeyCode() {
    DWORD repeat = 0;
    return getKeyCode_(&repeat);
  }

  // Calls IR_GetKeyCode every few milliseconds until it reports a key or the time is up.
  static DWORD PollKey(DWORD* repeat = nullptr) {
    const DWORD start = GetTickCount();
    do {
      DWORD repeatCount = 0;
      const DWORD key = getKeyCode_(&repeatCount);
      if (key != 0) {
        if (repeat) *repeat = repeatCount;
        return key;
      }
      Sleep(5);
    } while (GetTickCount() - start < kPollTimeoutMs);
    return 0;
  }

  static std::vector<DWORD> PollKeys(size_t count) {
    std::vector<DWORD> keys;
    while (keys.size() < count) {
      const DWORD key = PollKey();
      if (key == 0) break;
      keys.push_back(key);
    }
    return keys;
  }

  // Several calls over about 100 ms that all report no key.
  static bool StaysIdle() {
    for (int call = 0; call < 20; ++call) {
      if (KeyCode() != 0) return false;
      Sleep(5);
    }
    return true;
  }

  static inline HMODULE library_;
  static inline OpenFunction open_;
  static inline CloseFunction close_;
  static inline GetKeyCodeFunction getKeyCode_;
  static inline NoArgumentFunction getVersion_;
  static inline NoArgumentFunction power_;

  WinsockSession winsock_;
  FakeLircDaemon daemon_;
};

TEST_F(IrRemoteTest, EveryKnownButtonArrivesAsItsKeyCode) {
  const std::vector<std::pair<const char*, DWORD>> buttons = {{"KEY_PLAY", 2037},
                                                              {"KEY_PAUSE", 2032},
                                                              {"KEY_STOP", 2038},
                                                              {"KEY_REWIND", 2034},
                                                              {"KEY_FASTFORWARD", 2036},
                                                              {"KEY_NEXT", 2014},
                                                              {"KEY_PREVIOUS", 2020},
                                                              {"KEY_CHANNELUP", 2017},
                                                              {"KEY_CHANNELDOWN", 2016},
                                                              {"KEY_VOLUMEUP", 2000},
                                                              {"KEY_VOLUMEDOWN", 2001},
                                                              {"KEY_OK", 2021},
                                                              {"KEY_LEFT", 2025},
                                                              {"KEY_RIGHT", 2040},
                                                              {"KEY_MENU", 1996},
                                                              {"KEY_ZOOM", 2044},
                                                              {"Play", 2037},
                                                              {"SkipForward", 2014},
                                                              {"Replay/SkipBackward", 2020},
                                                              {"Vol+", 2000},
                                                              {"Menu/i", 1996}};
  OpenWithDaemon();
  std::string lines;
  std::vector<DWORD> expected;
  for (const auto& [name, key] : buttons) {
    lines += PressLine(name);
    expected.push_back(key);
  }
  ASSERT_TRUE(daemon_.send(lines));
  EXPECT_EQ(PollKeys(expected.size()), expected);
  EXPECT_TRUE(StaysIdle());
}

TEST_F(IrRemoteTest, SeveralLinesAtOnceGiveOneKeyPerCall) {
  OpenWithDaemon();
  ASSERT_TRUE(daemon_.send(PressLine("KEY_PLAY") + PressLine("KEY_NEXT") + PressLine("KEY_STOP")));
  Sleep(100);  // all three lines are there before the first call
  EXPECT_EQ(PollKey(), 2037u);
  EXPECT_EQ(KeyCode(), 2014u);
  EXPECT_EQ(KeyCode(), 2038u);
  EXPECT_EQ(KeyCode(), 0u);
}

// The new press comes first; the repeats waiting behind it are taken together as the newest.
TEST_F(IrRemoteTest, WaitingRepeatsOfAHeldButtonAreTakenTogether) {
  OpenWithDaemon();
  ASSERT_TRUE(daemon_.send(PressLine("KEY_REWIND", 0) + PressLine("KEY_REWIND", 1) +
                           PressLine("KEY_REWIND", 2) + PressLine("KEY_REWIND", 0x1f)));
  Sleep(100);  // all four lines are there before the first call
  for (DWORD expectedRepeat : {0u, 0x1fu}) {
    DWORD repeat = 12345;
    EXPECT_EQ(PollKey(&repeat), 2034u);
    EXPECT_EQ(repeat, expectedRepeat);
  }
  EXPECT_TRUE(StaysIdle());
}

TEST_F(IrRemoteTest, IgnoredLinesLeaveThePressesAroundThemIntact) {
  const std::vector<std::string> ignored = {
      "0000000000000001 00 KEY_POWER devinput\n",
      "0000000000000001 00 KEY_PLAY\n",
      "zz 00 KEY_PLAY devinput\n",
      "BEGIN\nSIGHUP\nEND\n",
      "\n",
      "0000000000000001 00 KEY_PLAY " + std::string(300, 'r') + "\n",
      "0000000000000001 00 KEY_PLAY " + std::string(3000, 'r') + "\n",
      std::string("0000000000000001 00 KEY_PLAY\0 devinput\n", 39)};
  OpenWithDaemon();
  std::string lines;
  std::vector<DWORD> expected;
  for (const std::string& line : ignored) {
    lines += line + PressLine("KEY_OK");
    expected.push_back(2021);
  }
  ASSERT_TRUE(daemon_.send(lines));
  EXPECT_EQ(PollKeys(expected.size()), expected);
  EXPECT_TRUE(StaysIdle());
}

TEST_F(IrRemoteTest, LineSplitAcrossPacketsIsReportedWhenComplete) {
  OpenWithDaemon();
  ASSERT_TRUE(daemon_.send("0000000000001000 00 KEY_"));
  EXPECT_TRUE(StaysIdle());
  ASSERT_TRUE(daemon_.send("PAUSE devin"));
  EXPECT_TRUE(StaysIdle());
  ASSERT_TRUE(daemon_.send("put\n"));
  EXPECT_EQ(PollKey(), 2032u);
}

TEST_F(IrRemoteTest, IdleReceiverReportsNoKey) {
  OpenWithDaemon();
  EXPECT_TRUE(StaysIdle());
}

TEST_F(IrRemoteTest, ClosedReceiverReportsNoKey) {
  EXPECT_TRUE(StaysIdle());
  OpenWithDaemon();
  close_(nullptr, 0);
  daemon_.send(PressLine("KEY_PLAY"));
  EXPECT_TRUE(StaysIdle());
}

TEST_F(IrRemoteTest, ReopenedReceiverReportsPresses) {
  OpenWithDaemon();
  close_(nullptr, 0);
  OpenWithDaemon();
  ASSERT_TRUE(daemon_.send(PressLine("KEY_MENU")));
  EXPECT_EQ(PollKey(), 1996u);
}

TEST_F(IrRemoteTest, DaemonThatGoesAwayAndComesBackIsReconnected) {
  OpenWithDaemon();
  EXPECT_EQ(power_(), 1u);
  // Half a line, then the daemon dies: the half must not join the next daemon's first line.
  ASSERT_TRUE(daemon_.send("0000000000000001 00 KEY_PL"));
  EXPECT_TRUE(StaysIdle());
  const uint16_t port = daemon_.port();
  daemon_.dropClient();
  daemon_.stopListening();
  EXPECT_TRUE(StaysIdle());
  EXPECT_EQ(power_(), 0u);

  FakeLircDaemon restarted(port);
  ASSERT_TRUE(restarted.listening());
  bool accepted = false;
  const DWORD start = GetTickCount();
  while (!accepted && GetTickCount() - start < kPollTimeoutMs) {
    EXPECT_EQ(KeyCode(), 0u);
    accepted = restarted.acceptClient(10);
  }
  ASSERT_TRUE(accepted);
  ASSERT_TRUE(restarted.send("AY devinput\n" + PressLine("KEY_STOP")));
  EXPECT_EQ(PollKey(), 2038u);
  EXPECT_EQ(power_(), 1u);
}

TEST_F(IrRemoteTest, DaemonThatStaysAwayIsHarmless) {
  OpenWithDaemon();
  daemon_.dropClient();
  daemon_.stopListening();
  for (int call = 0; call < 5; ++call) EXPECT_TRUE(StaysIdle());
}

TEST_F(IrRemoteTest, OpenFailsWhenNothingListens) {
  PointAt("127.0.0.1:" + std::to_string(FakeLircDaemon::UnusedPort()));
  EXPECT_FALSE(Open());
  EXPECT_EQ(power_(), 0u);
  EXPECT_TRUE(StaysIdle());
}

TEST_F(IrRemoteTest, OpenFailsOnAnUnusableAddress) {
  const std::string port = std::to_string(daemon_.port());
  const std::vector<std::string> addresses = {"127.0.0.1:0",
                                              "127.0.0.1:65536",
                                              "127.0.0.1:port",
                                              "127.0.0.1:",
                                              "127.0.0.1:" + port + "x",
                                              ":" + port,
                                              "127.0.0.1:-" + port,
                                              std::string(300, '1') + ":" + port};
  for (const std::string& address : addresses) {
    PointAt(address);
    EXPECT_FALSE(Open()) << address;
  }
}

// Without ZEDO_LIRC, or without a port in it, the library goes to lircd's usual port 8765.
TEST_F(IrRemoteTest, DaemonPortDefaultsTo8765) {
  FakeLircDaemon usualDaemon(8765);
  if (!usualDaemon.listening()) GTEST_SKIP() << "port 8765 is in use";
  for (const char* address : {static_cast<const char*>(nullptr), "127.0.0.1"}) {
    SetEnvironmentVariableA("ZEDO_LIRC", address);
    ASSERT_TRUE(Open()) << (address ? address : "no ZEDO_LIRC");
    ASSERT_TRUE(usualDaemon.acceptClient(kPollTimeoutMs));
    ASSERT_TRUE(usualDaemon.send(PressLine("KEY_PAUSE")));
    EXPECT_EQ(PollKey(), 2032u);
    close_(nullptr, 0);
  }
}

TEST_F(IrRemoteTest, HostNameIsResolved) {
  PointAt("localhost:" + std::to_string(daemon_.port()));
  ASSERT_TRUE(Open());
  ASSERT_TRUE(daemon_.acceptClient(kPollTimeoutMs));
  ASSERT_TRUE(daemon_.send(PressLine("KEY_ZOOM")));
  EXPECT_EQ(PollKey(), 2044u);
}

TEST_F(IrRemoteTest, VersionIsReportedAndPowerFollowsTheConnection) {
  EXPECT_NE(getVersion_(), 0u);
  EXPECT_EQ(power_(), 0u);
  OpenWithDaemon();
  EXPECT_EQ(power_(), 1u);
  close_(nullptr, 0);
  EXPECT_EQ(power_(), 0u);
}

TEST_F(IrRemoteTest, KeyCodeMayBeAskedWithoutAVariable) {
  OpenWithDaemon();
  ASSERT_TRUE(daemon_.send(PressLine("KEY_LEFT")));
  DWORD key = 0;
  const DWORD start = GetTickCount();
  while (key == 0 && GetTickCount() - start < kPollTimeoutMs) {
    key = getKeyCode_(nullptr);
    Sleep(5);
  }
  EXPECT_EQ(key, 2025u);
}

}  // namespace
