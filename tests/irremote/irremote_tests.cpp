// IRRemote.dll against a test-local LIRC daemon on a loopback port, through its exports.
// winsock2.h must come before windows.h.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "irremote/ir_display_settings.h"
#include "irremote/ir_learning.h"
#include "irremote/ir_status.h"
#include "tests/irremote/fake_lirc_daemon.h"

namespace {

using OpenFunction = DWORD(WINAPI*)(HWND, DWORD, DWORD, DWORD);
using CloseFunction = DWORD(WINAPI*)(HWND, DWORD);
using GetKeyCodeFunction = DWORD(WINAPI*)(DWORD*);
using NoArgumentFunction = DWORD(WINAPI*)();
using GetStatusFunction = DWORD(WINAPI*)(DWORD, char*, DWORD);
using SetReportNotifyFunction = DWORD(WINAPI*)(HWND, DWORD);
using GetDisplaySettingsFunction = DWORD(WINAPI*)(IrDisplaySettings*, DWORD);
using LearnPressFunction = DWORD(WINAPI*)(char*, DWORD);

constexpr DWORD kPollTimeoutMs = 5000;
// A call that waited on the network would take a connect time-out (2 s here; 0.5 s in the
// library's earlier, blocking open) or longer; the calls themselves take a few milliseconds.
constexpr DWORD kLongestCallMs = 400;
// The library pauses 500 ms to 1 s between tries; a server that starts listening is connected
// by the next try. A pause of several seconds would be felt by the user.
constexpr DWORD kLatestConnectMs = 1500;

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
    getStatus_ = Resolve<GetStatusFunction>("IR_GetStatus");
    setReportNotify_ = Resolve<SetReportNotifyFunction>("IR_SetReportNotify");
    getDisplaySettings_ = Resolve<GetDisplaySettingsFunction>("IR_GetDisplaySettings");
    learnPress_ = Resolve<LearnPressFunction>("IR_LearnPress");
    rereadFiles_ = Resolve<NoArgumentFunction>("IR_RereadFiles");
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
    ASSERT_NE(getStatus_, nullptr);
    ASSERT_NE(setReportNotify_, nullptr);
    ASSERT_TRUE(daemon_.listening());
  }

  void TearDown() override {
    close_(nullptr, 0);
    SetEnvironmentVariableA("ZEDO_LIRC", nullptr);
    SetEnvironmentVariableA("ZEDO_LIRCRC", nullptr);
  }

  static void PointAt(const std::string& address) {
    SetEnvironmentVariableA("ZEDO_LIRC", address.c_str());
  }

  static bool Open() { return (open_(nullptr, 0, 0, 0) & 0xFF) != 0; }

  static DWORD WINAPI OpenOnAThread(void*) { return Open() ? 1 : 0; }

  void OpenWithDaemon() {
    PointAt("127.0.0.1:" + std::to_string(daemon_.port()));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(daemon_.acceptClient(kPollTimeoutMs));
    // The connecting thread hands the connection over just after the daemon has accepted it.
    const DWORD start = GetTickCount();
    while (power_() == 0 && GetTickCount() - start < kPollTimeoutMs) Sleep(1);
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
  static inline GetStatusFunction getStatus_;
  static inline SetReportNotifyFunction setReportNotify_;
  static inline GetDisplaySettingsFunction getDisplaySettings_;
  static inline LearnPressFunction learnPress_;
  static inline NoArgumentFunction rereadFiles_;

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

// The server may start after the player: the library keeps trying and connects when it is up.
TEST_F(IrRemoteTest, ServerThatStartsLateIsConnectedWhenItComes) {
  const uint16_t port = FakeLircDaemon::UnusedPort();
  PointAt("127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(Open());
  EXPECT_EQ(power_(), 0u);
  EXPECT_TRUE(StaysIdle());
  FakeLircDaemon late(port);
  ASSERT_TRUE(late.listening());
  const DWORD listening = GetTickCount();
  ASSERT_TRUE(late.acceptClient(kPollTimeoutMs));
  EXPECT_LE(GetTickCount() - listening, kLatestConnectMs);
  ASSERT_TRUE(late.send(PressLine("KEY_STOP")));
  EXPECT_EQ(PollKey(), 2038u);
  EXPECT_EQ(power_(), 1u);
}

// A server whose accept queue is full leaves every connect pending: opening, polling and
// closing must still return at once, long before a connect could time out.
TEST_F(IrRemoteTest, ServerThatNeverAnswersKeepsEveryCallShort) {
  UnansweringServer server;
  ASSERT_TRUE(server.connectsStayPending());
  PointAt("127.0.0.1:" + std::to_string(server.port()));
  DWORD longest = 0;
  const auto timed = [&longest](const auto& call) {
    const DWORD start = GetTickCount();
    call();
    longest = std::max<DWORD>(longest, GetTickCount() - start);
  };
  timed([] { ASSERT_TRUE(Open()); });
  for (int call = 0; call < 40; ++call) {
    timed([] { EXPECT_EQ(KeyCode(), 0u); });
    Sleep(50);
  }
  timed([] { close_(nullptr, 0); });
  EXPECT_LT(longest, kLongestCallMs);
}

TEST_F(IrRemoteTest, OpenFailsOnAnUnusableAddress) {
  const std::string port = std::to_string(daemon_.port());
  const std::vector<std::string> addresses = {
      "127.0.0.1:0", "127.0.0.1:65536",         "127.0.0.1:port",
      "127.0.0.1:",  "127.0.0.1:" + port + "x", "127.0.0.1:1:" + port,
      ":" + port,    "127.0.0.1:-" + port,      std::string(300, '1') + ":" + port};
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

// The status as lines, for each state of the server, the map and the last button.
std::vector<std::string> StatusLines(GetStatusFunction getStatus) {
  char text[1024];
  const DWORD length = getStatus(0, text, sizeof text);
  std::vector<std::string> lines;
  std::string rest(text, length);
  for (size_t end; (end = rest.find("\r\n")) != std::string::npos; rest.erase(0, end + 2)) {
    lines.push_back(rest.substr(0, end));
  }
  EXPECT_EQ(rest, "") << "a status line without its CR LF";
  return lines;
}

// The status line that starts with prefix ("" when there is none).
std::string StatusLine(GetStatusFunction getStatus, const std::string& prefix) {
  for (const std::string& line : StatusLines(getStatus)) {
    if (line.rfind(prefix, 0) == 0) return line;
  }
  return "";
}

// Polls (the map read meanwhile is taken at a poll) until the status line that starts with
// prefix is wanted, for up to 5 s; returns the line last seen.
std::string AwaitStatusLine(GetStatusFunction getStatus, GetKeyCodeFunction getKeyCode,
                            const std::string& prefix,
                            const std::function<bool(const std::string&)>& wanted) {
  const DWORD start = GetTickCount();
  std::string line = StatusLine(getStatus, prefix);
  while (!wanted(line) && GetTickCount() - start < kPollTimeoutMs) {
    DWORD repeat = 0;
    getKeyCode(&repeat);
    Sleep(20);
    line = StatusLine(getStatus, prefix);
  }
  return line;
}

std::string AwaitStatusLine(GetStatusFunction getStatus, GetKeyCodeFunction getKeyCode,
                            const std::string& prefix, const std::string& expected) {
  return AwaitStatusLine(getStatus, getKeyCode, prefix,
                         [&expected](const std::string& line) { return line == expected; });
}

std::string TemporaryPath(const char* name) {
  char directory[MAX_PATH];
  GetTempPathA(sizeof directory, directory);
  return std::string(directory) + name;
}

struct StatusCase {
  const char* name;
  // Sets the environment (ZEDO_LIRC, ZEDO_LIRCRC) before IR_Open; {PORT} stands for the
  // daemon's port, {MAP} for the path of a map file with two entries and one problem.
  std::string lirc;
  bool useMap;
  // Lines sent by the daemon once connected ("" for none).
  std::string sent;
  // Patterns of the status lines; {PORT} and {MAP} as above, filled in literally.
  std::vector<std::string> expected;
};

std::string Filled(std::string text, const std::string& port, const std::string& map) {
  for (size_t at; (at = text.find("{PORT}")) != std::string::npos;) text.replace(at, 6, port);
  for (size_t at; (at = text.find("{MAP}")) != std::string::npos;) text.replace(at, 5, map);
  return text;
}

std::string Escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// The receiver line of a library that listens and has had no report yet. The win64 suite's
// prefix lists no receiver unless the receiver's end-to-end test left its virtual one installed.
std::string IdleReceiverLine() {
  UINT count = 0;
  GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST));
  std::vector<RAWINPUTDEVICELIST> devices(count);
  if (count > 0 && GetRawInputDeviceList(devices.data(), &count, sizeof(RAWINPUTDEVICELIST)) ==
                       static_cast<UINT>(-1)) {
    count = 0;
  }
  for (UINT i = 0; i < count; ++i) {
    RID_DEVICE_INFO info = {};
    info.cbSize = sizeof info;
    UINT size = sizeof info;
    if (devices[i].dwType == RIM_TYPEHID &&
        GetRawInputDeviceInfoA(devices[i].hDevice, RIDI_DEVICEINFO, &info, &size) !=
            static_cast<UINT>(-1) &&
        info.hid.usUsagePage == 0xFFBC && info.hid.usUsage == 0x88) {
      return "Media Center receiver: listening, no reports seen yet";
    }
  }
  return "Media Center receiver: none plugged in";
}

TEST_F(IrRemoteTest, StatusTellsTheServerTheMapAndTheLastButton) {
  const std::string map = TemporaryPath("zedo-status-lircrc");
  {
    std::ofstream file(map, std::ios::binary);
    file << "begin\n prog = gen_zedo\n remote = tv\n button = KEY_A\n config = stop\nend\n"
            "begin\n prog = gen_zedo\n button = KEY_B\n config = jump\nend\n"
            "begin\n prog = gen_zedo\n button = KEY_C\n config = next\n repeat = 2\nend\n";
  }
  const std::string unused = std::to_string(FakeLircDaemon::UnusedPort());
  const std::string any = ".*";
  const std::string listening = IdleReceiverLine();
  const std::vector<StatusCase> cases = {
      {"UnusableAddress",
       "127.0.0.1:0",
       false,
       "",
       {"Server: ZEDO_LIRC '127.0.0.1:0' cannot be used: the port is not a number from 1 to 65535",
        "Media Center receiver: closed", any, "Last button: none received yet"}},
      {"NoServerYet",
       "127.0.0.1:" + unused,
       false,
       "",
       {"Server: no LIRC server at 127.0.0.1:" + unused +
            " yet; still trying \\(none is needed for the Media Center receiver\\)",
        listening, "Button map: the built-in buttons.*", "Last button: none received yet"}},
      {"BuiltInButton",
       "127.0.0.1:{PORT}",
       false,
       PressLine("KEY_PLAY"),
       {"Server: connected to 127.0.0.1:{PORT}", listening, "Button map: the built-in buttons.*",
        "Last button: devinput KEY_PLAY, repeat 0: play \\(built-in buttons\\)"}},
      {"RepeatHeldBackByTheBuiltInTable",
       "127.0.0.1:{PORT}",
       false,
       PressLine("KEY_PAUSE", 1),
       {any, any, any,
        "Last button: devinput KEY_PAUSE, repeat 1: repeat passed over by pause "
        "\\(built-in buttons\\)"}},
      {"FileEntry",
       "127.0.0.1:{PORT}",
       true,
       "0000000000000001 00 KEY_A tv\n",
       {any, any, "Button map: {MAP}, 2 entries, over the built-in buttons",
        "Map problem: {MAP}:10: unknown function 'jump'; the entry is skipped",
        "Last button: tv KEY_A, repeat 0: stop \\({MAP} line 1\\)"}},
      {"UnboundButton",
       "127.0.0.1:{PORT}",
       true,
       "0000000000000001 00 KEY_A dvd\n",
       {any, any, any, any, "Last button: dvd KEY_A, repeat 0: no entry binds it"}},
  };
  for (const StatusCase& status : cases) {
    SCOPED_TRACE(status.name);
    const std::string port = std::to_string(daemon_.port());
    PointAt(Filled(status.lirc, port, map));
    SetEnvironmentVariableA("ZEDO_LIRCRC", status.useMap ? map.c_str() : nullptr);
    Open();
    // The map is read by the library's thread; opening waits a moment for it, which a loaded
    // machine may exceed.
    AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ", [](const std::string& line) {
      return line.find("not read yet") == std::string::npos;
    });
    if (!status.sent.empty()) {
      ASSERT_TRUE(daemon_.acceptClient(kPollTimeoutMs));
      ASSERT_TRUE(daemon_.send(status.sent));
      const DWORD start = GetTickCount();
      while (StatusLines(getStatus_).back() == "Last button: none received yet" &&
             GetTickCount() - start < kPollTimeoutMs) {
        KeyCode();
        Sleep(5);
      }
    }
    const std::vector<std::string> lines = StatusLines(getStatus_);
    ASSERT_EQ(lines.size(), status.expected.size()) << testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(
          std::regex_match(lines[i], std::regex(Filled(status.expected[i], port, Escaped(map)))))
          << lines[i];
    }
    close_(nullptr, 0);
  }
  DeleteFileA(map.c_str());
}

// Files and environment variables named in UTF-16, whatever the ANSI code page.
std::wstring TemporaryPathW(const wchar_t* name) {
  wchar_t directory[MAX_PATH];
  GetTempPathW(MAX_PATH, directory);
  return std::wstring(directory) + name;
}

std::string Utf8(const std::wstring& text) {
  std::string utf8(text.size() * 3 + 1, '\0');
  utf8.resize(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                  utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
  return utf8;
}

void WriteWholeFile(const std::wstring& path, const std::string& text) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, text.size());
}

std::string MapEntry(const char* button, const char* function) {
  return std::string("begin\n prog = gen_zedo\n button = ") + button + "\n config = " + function +
         "\nend\n";
}

// An environment variable set for a scope, then given back its value.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    wchar_t previous[32768];
    const DWORD length = GetEnvironmentVariableW(name, previous, 32768);
    if (length > 0 && length < 32768) previous_ = previous;
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedVariable() { SetEnvironmentVariableW(name_, previous_ ? previous_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
  std::optional<std::wstring> previous_;
};

// A folder of the test, removed with its files at the end.
class ScopedFolder {
 public:
  explicit ScopedFolder(const std::wstring& path) : path_(path) {
    CreateDirectoryW(path_.c_str(), nullptr);
    CreateDirectoryW((path_ + L"\\Zedo").c_str(), nullptr);
  }
  ~ScopedFolder() {
    for (const wchar_t* file : {L"\\Zedo\\lircrc", L"\\Zedo\\lircrc.txt", L"\\Zedo\\settings.ini",
                                L"\\Zedo\\settings.ini.txt"}) {
      DeleteFileW((path_ + file).c_str());
    }
    RemoveDirectoryW((path_ + L"\\Zedo").c_str());
    RemoveDirectoryW(path_.c_str());
  }
  ScopedFolder(const ScopedFolder&) = delete;
  ScopedFolder& operator=(const ScopedFolder&) = delete;
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

// A profile folder named in Polish and Japanese, outside the ANSI code page: the map is found
// through APPDATA and through ZEDO_LIRCRC, and the status shows its path as UTF-8.
TEST_F(IrRemoteTest, MapInAFolderNamedOutsideTheCodePageIsRead) {
  const ScopedFolder profile(TemporaryPathW(L"zedo-Łukasz 日本語"));
  const std::wstring map = profile.path() + L"\\Zedo\\lircrc";
  WriteWholeFile(map, MapEntry("KEY_A", "stop"));
  for (const bool throughAppData : {true, false}) {
    SCOPED_TRACE(throughAppData ? "APPDATA" : "ZEDO_LIRCRC");
    const ScopedVariable variable(throughAppData ? L"APPDATA" : L"ZEDO_LIRCRC",
                                  throughAppData ? profile.path() : map);
    OpenWithDaemon();
    const std::string mapLine = "Button map: " + Utf8(map) + ", 1 entry, over the built-in buttons";
    EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ", mapLine), mapLine);
    ASSERT_TRUE(daemon_.send(PressLine("KEY_A")));
    EXPECT_EQ(PollKey(), 2038u);
    EXPECT_EQ(StatusLine(getStatus_, "Last button: "),
              "Last button: devinput KEY_A, repeat 0: stop (" + Utf8(map) + " line 1)");
    close_(nullptr, 0);
  }
}

// Notepad saves lircrc.txt: it is read while lircrc is absent, and the status says which
// file is in force.
TEST_F(IrRemoteTest, LircrcTxtIsReadWhileLircrcIsAbsent) {
  const ScopedFolder profile(TemporaryPathW(L"zedo-txt-profile"));
  const ScopedVariable appData(L"APPDATA", profile.path());
  const std::wstring lircrc = profile.path() + L"\\Zedo\\lircrc";
  OpenWithDaemon();
  const std::string noFile =
      "Button map: the built-in buttons (no file " + Utf8(lircrc) + " or lircrc.txt)";
  EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ", noFile), noFile);
  WriteWholeFile(lircrc + L".txt", MapEntry("KEY_A", "stop"));
  EXPECT_EQ(
      AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ",
                      "Button map: " + Utf8(lircrc) + ".txt, 1 entry, over the built-in buttons"),
      "Button map: " + Utf8(lircrc) + ".txt, 1 entry, over the built-in buttons");
  ASSERT_TRUE(daemon_.send(PressLine("KEY_A")));
  EXPECT_EQ(PollKey(), 2038u);
  WriteWholeFile(lircrc, MapEntry("KEY_A", "play") + MapEntry("KEY_B", "next"));
  EXPECT_EQ(
      AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ",
                      "Button map: " + Utf8(lircrc) + ", 2 entries, over the built-in buttons"),
      "Button map: " + Utf8(lircrc) + ", 2 entries, over the built-in buttons");
  ASSERT_TRUE(daemon_.send(PressLine("KEY_A")));
  EXPECT_EQ(PollKey(), 2037u);
}

// A function's number reaches the player in IR_GetKeyCode's high 16 bits, from a map's entry and
// from the built-in digits; the status and the lircrc block name the function with its number.
TEST_F(IrRemoteTest, FunctionNumberComesInTheHighBits) {
  const std::wstring map = TemporaryPathW(L"zedo-numbers-lircrc");
  WriteWholeFile(map, MapEntry("KEY_RED", "seek -10") + MapEntry("KEY_GREEN", "VOLUME\t40"));
  const ScopedVariable variable(L"ZEDO_LIRCRC", map);
  OpenWithDaemon();
  const std::string inForce = "Button map: " + Utf8(map) + ", 2 entries, over the built-in buttons";
  ASSERT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ", inForce), inForce);
  ASSERT_TRUE(daemon_.send(PressLine("KEY_RED")));
  EXPECT_EQ(PollKey(), 2105u | 10u << 16);
  EXPECT_EQ(StatusLine(getStatus_, "Last button: "),
            "Last button: devinput KEY_RED, repeat 0: seek -10 (" + Utf8(map) + " line 1)");
  char block[1024];
  getStatus_(1, block, sizeof block);
  EXPECT_NE(std::string(block).find("\r\n    config = seek -10\r\n"), std::string::npos) << block;
  ASSERT_TRUE(daemon_.send(PressLine("KEY_GREEN") + PressLine("KEY_7") + PressLine("KEY_0")));
  EXPECT_EQ(PollKeys(3), (std::vector<DWORD>{2102u | 40u << 16, 2109u | 7u << 16, 2109u}));
  EXPECT_EQ(StatusLine(getStatus_, "Last button: "),
            "Last button: devinput KEY_0, repeat 0: digit 0 (built-in buttons)");
  close_(nullptr, 0);
  DeleteFileW(map.c_str());
}

// An editor holds the file open without sharing: the status says that it cannot be read and
// why; it is read again at the next check, and a map read before stays in force meanwhile.
TEST_F(IrRemoteTest, MapThatCannotBeReadIsReadAgainAtTheNextCheck) {
  const std::wstring map = TemporaryPathW(L"zedo-locked-lircrc");
  WriteWholeFile(map, MapEntry("KEY_A", "stop"));
  const ScopedVariable variable(L"ZEDO_LIRCRC", map);
  const std::string mapText = Utf8(map);
  const std::regex failure(
      "Map problem: " + Escaped(mapText) +
      R"(: cannot read the file \(error 32\b.*\); it is read again every second)");
  HANDLE editor =
      CreateFileW(map.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  OpenWithDaemon();
  const std::string unread = "Button map: the built-in buttons (cannot read " + mapText + ")";
  EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ", unread), unread);
  const std::string problem = StatusLine(getStatus_, "Map problem: ");
  EXPECT_TRUE(std::regex_match(problem, failure)) << problem;
  CloseHandle(editor);
  EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ",
                            "Button map: " + mapText + ", 1 entry, over the built-in buttons"),
            "Button map: " + mapText + ", 1 entry, over the built-in buttons");
  EXPECT_EQ(StatusLine(getStatus_, "Map problem: "), "");

  // Saved while held: the map read before applies until the new one can be read.
  editor =
      CreateFileW(map.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  const std::string saved = MapEntry("KEY_A", "play") + MapEntry("KEY_B", "next");
  DWORD written = 0;
  WriteFile(editor, saved.data(), static_cast<DWORD>(saved.size()), &written, nullptr);
  FlushFileBuffers(editor);
  const auto failed = [&failure](const std::string& line) {
    return std::regex_match(line, failure);
  };
  EXPECT_TRUE(failed(AwaitStatusLine(getStatus_, getKeyCode_, "Map problem: ", failed)));
  EXPECT_EQ(StatusLine(getStatus_, "Button map: "),
            "Button map: " + mapText + ", 1 entry, over the built-in buttons");
  ASSERT_TRUE(daemon_.send(PressLine("KEY_A")));
  EXPECT_EQ(PollKey(), 2038u);
  CloseHandle(editor);
  EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Button map: ",
                            "Button map: " + mapText + ", 2 entries, over the built-in buttons"),
            "Button map: " + mapText + ", 2 entries, over the built-in buttons");
  ASSERT_TRUE(daemon_.send(PressLine("KEY_A")));
  EXPECT_EQ(PollKey(), 2037u);
  close_(nullptr, 0);
  DeleteFileW(map.c_str());
}

// A map on storage that stops answering (a pipe whose server never writes, as a network share
// that hangs): opening, polling and closing return at once, and the built-in table applies.
TEST_F(IrRemoteTest, MapFileThatNeverAnswersHoldsNoCall) {
  const std::wstring pipeName = L"\\\\.\\pipe\\zedo-map-never-answers";
  const HANDLE server = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const ScopedVariable variable(L"ZEDO_LIRCRC", pipeName);
  PointAt("127.0.0.1:" + std::to_string(daemon_.port()));
  // Opened on a thread of the test: a library that read the file on the caller's thread would
  // fail the test instead of hanging it.
  const DWORD start = GetTickCount();
  const HANDLE opener = CreateThread(nullptr, 0, OpenOnAThread, nullptr, 0, nullptr);
  ASSERT_NE(opener, nullptr);
  const bool returned = WaitForSingleObject(opener, kPollTimeoutMs) == WAIT_OBJECT_0;
  const DWORD openTime = GetTickCount() - start;
  if (!returned) DisconnectNamedPipe(server);
  WaitForSingleObject(opener, INFINITE);
  CloseHandle(opener);
  ASSERT_TRUE(returned) << "IR_Open waited on the file";
  EXPECT_LT(openTime, kLongestCallMs);
  EXPECT_EQ(StatusLine(getStatus_, "Button map: "),
            "Button map: the built-in buttons (not read yet: " + Utf8(pipeName) + ")");
  ASSERT_TRUE(daemon_.acceptClient(kPollTimeoutMs));
  ASSERT_TRUE(daemon_.send(PressLine("KEY_PLAY")));
  EXPECT_EQ(PollKey(), 2037u);
  const DWORD closing = GetTickCount();
  close_(nullptr, 0);
  EXPECT_LT(GetTickCount() - closing, kLongestCallMs);
  // The read fails now, and the library's thread ends on its own.
  DisconnectNamedPipe(server);
  CloseHandle(server);
}

// The block for the last button is a lircrc entry: bound as the map binds it, or with a
// placeholder and the functions to choose from.
TEST_F(IrRemoteTest, LircrcBlockBindsTheLastButton) {
  char text[1024];
  OpenWithDaemon();
  EXPECT_EQ(getStatus_(1, text, sizeof text), 0u);
  ASSERT_TRUE(daemon_.send(PressLine("KEY_VOLUMEUP")));
  EXPECT_EQ(PollKey(), 2000u);
  getStatus_(1, text, sizeof text);
  EXPECT_STREQ(text,
               "begin\r\n    prog   = gen_zedo\r\n    remote = devinput\r\n"
               "    button = KEY_VOLUMEUP\r\n    config = volume-up\r\n    repeat = 1\r\n"
               "    delay  = 0\r\nend\r\n");
  ASSERT_TRUE(daemon_.send(PressLine("KEY_POWER")));
  EXPECT_TRUE(StaysIdle());
  getStatus_(1, text, sizeof text);
  EXPECT_TRUE(std::regex_match(text, std::regex("# config: choose one of play, pause, .*\r\n"
                                                "(#.*\r\n)*"
                                                "begin\r\n(.*\r\n)*    config = FUNCTION\r\n"
                                                "end\r\n")))
      << text;
  // Pasted into a map, each of its lines stays well within a line's 255 characters.
  std::string block = text;
  for (size_t end; (end = block.find("\r\n")) != std::string::npos; block.erase(0, end + 2)) {
    EXPECT_LE(end, 80u) << block.substr(0, end);
  }
  EXPECT_NE(std::string(text).find(" command, nothing\r\n"), std::string::npos) << text;
  // A short buffer gets a terminated beginning.
  EXPECT_EQ(getStatus_(1, text, 6), 5u);
  EXPECT_STREQ(text, "# con");
}

std::string ServerLine(GetStatusFunction getStatus) {
  const std::vector<std::string> lines = StatusLines(getStatus);
  return lines.empty() ? "" : lines[0];
}

const std::string kClockPattern = "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]";

// An accept-and-close server (a port forwarder without its target, say) is tried again after
// a pause each time, not at once: n connections span at least (n - 1) pauses of 500 ms.
TEST_F(IrRemoteTest, ServerThatAcceptsAndClosesIsTriedAtMostTwiceASecond) {
  constexpr DWORD kWindowMs = 4000;
  PointAt("127.0.0.1:" + std::to_string(daemon_.port()));
  const DWORD start = GetTickCount();
  ASSERT_TRUE(Open());
  int connections = 0;
  DWORD elapsed;
  while ((elapsed = GetTickCount() - start) < kWindowMs) {
    if (daemon_.acceptClient(10)) {
      ++connections;
      daemon_.dropClient();
    }
    KeyCode();
  }
  // A tick of GetTickCount (16 ms) either side for each measured wait.
  EXPECT_LE(connections, static_cast<int>((elapsed + 100) / 500) + 1);
  // At most a second between tries: about 8 here, 3 even on a slow machine.
  EXPECT_GE(connections, 3);
}

// After a loss the status says that the library waits, since when and why; the wait goes on
// from the loss while tries are refused, and ends when the server is back.
TEST_F(IrRemoteTest, StatusAfterALossSaysWaitingAndWhy) {
  OpenWithDaemon();
  const std::string address = "127.0.0.1:" + std::to_string(daemon_.port());
  const std::string waiting = "Server: waiting for a LIRC server at " + Escaped(address) +
                              " since (" + kClockPattern + ") ";
  EXPECT_EQ(ServerLine(getStatus_), "Server: connected to " + address);
  const uint16_t port = daemon_.port();
  daemon_.stopListening();
  daemon_.dropClient();
  std::string line;
  DWORD noticed = 0, read = 0;
  const DWORD start = GetTickCount();
  while (power_() != 0 && GetTickCount() - start < kPollTimeoutMs) {
    noticed = GetTickCount();
    KeyCode();
    read = GetTickCount();
    line = ServerLine(getStatus_);
    Sleep(5);
  }
  ASSERT_EQ(power_(), 0u);
  std::smatch match;
  // The next try comes 500 ms after the loss at the earliest, refused; a thread held up that
  // long between the two calls may see it.
  const bool retriedMeanwhile = read - noticed >= 400;
  const std::string reason = retriedMeanwhile
                                 ? "\\(the (server closed the connection|connection was refused)\\)"
                                 : "\\(the server closed the connection\\)";
  ASSERT_TRUE(std::regex_match(line, match, std::regex(waiting + reason))) << line;
  const std::string since = match.str(1);

  const DWORD lost = GetTickCount();
  while (line.find("refused") == std::string::npos && GetTickCount() - lost < kPollTimeoutMs) {
    Sleep(50);
    line = ServerLine(getStatus_);
  }
  EXPECT_EQ(line, "Server: waiting for a LIRC server at " + address + " since " + since +
                      " (the connection was refused)");

  FakeLircDaemon restarted(port);
  ASSERT_TRUE(restarted.listening());
  ASSERT_TRUE(restarted.acceptClient(kPollTimeoutMs));
  const DWORD accepted = GetTickCount();
  while (power_() == 0 && GetTickCount() - accepted < kPollTimeoutMs) Sleep(5);
  EXPECT_EQ(ServerLine(getStatus_), "Server: connected to " + address);
}

// Every address of a name is tried: localhost reaches a server on the IPv6 loopback as well as
// one on the IPv4 loopback (HostNameIsResolved); an IPv6 address is written in brackets.
TEST_F(IrRemoteTest, ServerOnTheIpv6LoopbackIsReachedByAddressAndByName) {
  FakeLircDaemon ipv6(0, AF_INET6);
  if (!ipv6.listening()) GTEST_SKIP() << "no IPv6 loopback here";
  const std::string port = std::to_string(ipv6.port());
  addrinfo hints{};
  hints.ai_family = AF_INET6;
  addrinfo* found = nullptr;
  const bool localhostHasIpv6 = getaddrinfo("localhost", port.c_str(), &hints, &found) == 0;
  if (found != nullptr) freeaddrinfo(found);
  for (const std::string& address : {"[::1]:" + port, "localhost:" + port}) {
    SCOPED_TRACE(address);
    if (address[0] == 'l' && !localhostHasIpv6) GTEST_SKIP() << "localhost has no IPv6 address";
    PointAt(address);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(ipv6.acceptClient(kPollTimeoutMs));
    ASSERT_TRUE(ipv6.send(PressLine("KEY_NEXT")));
    EXPECT_EQ(PollKey(), 2014u);
    EXPECT_EQ(ServerLine(getStatus_), "Server: connected to " + address);
    close_(nullptr, 0);
  }
}

// A value too long to be an address says so, with its beginning, whatever its length.
TEST_F(IrRemoteTest, OverlongAddressIsReportedAsSuch) {
  for (size_t length : {262u, 299u, 300u, 5000u}) {
    PointAt(std::string(length, '1'));
    EXPECT_FALSE(Open()) << length;
    EXPECT_EQ(ServerLine(getStatus_), "Server: ZEDO_LIRC '" + std::string(32, '1') +
                                          "...' cannot be used: it is longer than 261 characters")
        << length;
  }
}

// A user of the Media Center receiver alone has no LIRC server: from the start, through the
// refused tries, the status says that none is there yet and none is needed, instead of a fault.
// One that had a server is told that it waits.
TEST_F(IrRemoteTest, ReceiverOnlyUserIsNotToldOfAFault) {
  constexpr DWORD kSeveralTriesMs = 2000;
  const uint16_t port = FakeLircDaemon::UnusedPort();
  const std::string address = "127.0.0.1:" + std::to_string(port);
  const std::string noServer = "Server: no LIRC server at " + address +
                               " yet; still trying (none is needed for the Media Center receiver)";
  PointAt(address);
  ASSERT_TRUE(Open());
  const DWORD opened = GetTickCount();
  do {
    ASSERT_EQ(ServerLine(getStatus_), noServer);
    Sleep(100);
  } while (GetTickCount() - opened < kSeveralTriesMs);

  FakeLircDaemon late(port);
  ASSERT_TRUE(late.acceptClient(kPollTimeoutMs));
  const DWORD accepted = GetTickCount();
  while (power_() == 0 && GetTickCount() - accepted < kPollTimeoutMs) Sleep(5);
  late.stopListening();
  late.dropClient();
  const DWORD dropped = GetTickCount();
  while (power_() != 0 && GetTickCount() - dropped < kPollTimeoutMs) {
    KeyCode();
    Sleep(5);
  }
  EXPECT_TRUE(std::regex_match(ServerLine(getStatus_),
                               std::regex("Server: waiting for a LIRC server at .*")))
      << ServerLine(getStatus_);
}

// The Media Center receiver through raw input. A receiver's WM_INPUT cannot be made here; the
// reports' way to key codes is tested natively (reported_presses_tests.cpp). These tests check
// the process's raw input registrations that the library makes, leaves and removes.
constexpr USHORT kReceiverPage = 0xFFBC;
constexpr USHORT kReceiverUsage = 0x88;
constexpr USHORT kDesktopPage = 0x01;
constexpr USHORT kKeyboardUsage = 0x06;
constexpr USHORT kConsumerPage = 0x0C;
constexpr USHORT kConsumerUsage = 0x01;

// A message-only window of the test, the target of its own registrations.
class MessageWindow {
 public:
  MessageWindow()
      : handle_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr)) {}
  ~MessageWindow() { DestroyWindow(handle_); }
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;
  HWND handle() const { return handle_; }

 private:
  HWND handle_;
};

bool Register(USHORT page, USHORT usage, DWORD flags, HWND target) {
  const RAWINPUTDEVICE device{page, usage, flags, target};
  return RegisterRawInputDevices(&device, 1, sizeof device) != FALSE;
}

// A registration made by the test, removed at the end of the test whatever happened.
class TestRegistration {
 public:
  TestRegistration(USHORT page, USHORT usage, DWORD flags, HWND target)
      : page_(page), usage_(usage), made_(Register(page, usage, flags, target)) {}
  ~TestRegistration() { Register(page_, usage_, RIDEV_REMOVE, nullptr); }
  TestRegistration(const TestRegistration&) = delete;
  TestRegistration& operator=(const TestRegistration&) = delete;
  bool made() const { return made_; }

 private:
  USHORT page_;
  USHORT usage_;
  bool made_;
};

std::vector<RAWINPUTDEVICE> Registrations() {
  UINT count = 0;
  GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
  std::vector<RAWINPUTDEVICE> devices(count);
  if (count > 0 && GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE)) ==
                       static_cast<UINT>(-1)) {
    return {};
  }
  return devices;
}

std::optional<RAWINPUTDEVICE> Registration(USHORT page, USHORT usage) {
  for (const RAWINPUTDEVICE& device : Registrations()) {
    if (device.usUsagePage == page && device.usUsage == usage) return device;
  }
  return std::nullopt;
}

std::string ReceiverLine(GetStatusFunction getStatus) {
  const std::vector<std::string> lines = StatusLines(getStatus);
  return lines.size() > 1 ? lines[1] : "";
}

TEST_F(IrRemoteTest, ReceiverIsRegisteredToAMessageOnlyWindowOfTheLibrary) {
  const MessageWindow sibling;
  PointAt("127.0.0.1:" + std::to_string(daemon_.port()));
  ASSERT_TRUE(Open());
  const std::optional<RAWINPUTDEVICE> receiver = Registration(kReceiverPage, kReceiverUsage);
  ASSERT_TRUE(receiver.has_value());
  EXPECT_EQ(receiver->dwFlags, static_cast<DWORD>(RIDEV_INPUTSINK | RIDEV_DEVNOTIFY));
  ASSERT_NE(receiver->hwndTarget, nullptr);
  EXPECT_EQ(GetWindowThreadProcessId(receiver->hwndTarget, nullptr), GetCurrentThreadId());
  EXPECT_EQ(GetAncestor(receiver->hwndTarget, GA_PARENT), GetAncestor(sibling.handle(), GA_PARENT));
  // Guide and Details come through the consumer collection, to the same window.
  const std::optional<RAWINPUTDEVICE> consumer = Registration(kConsumerPage, kConsumerUsage);
  ASSERT_TRUE(consumer.has_value());
  EXPECT_EQ(consumer->hwndTarget, receiver->hwndTarget);
  // Registered, whether or not the system lists a receiver here.
  EXPECT_EQ(ReceiverLine(getStatus_), IdleReceiverLine());

  close_(nullptr, 0);
  EXPECT_FALSE(Registration(kReceiverPage, kReceiverUsage).has_value());
  EXPECT_FALSE(Registration(kConsumerPage, kConsumerUsage).has_value());
  EXPECT_FALSE(IsWindow(receiver->hwndTarget));
  EXPECT_EQ(ReceiverLine(getStatus_), "Media Center receiver: closed");
}

// Another part of the player registered the receiver first: the library leaves it as it is,
// open and closed, and says so.
TEST_F(IrRemoteTest, ReceiverHeldElsewhereInTheProcessIsLeftAlone) {
  const MessageWindow other;
  const TestRegistration held(kReceiverPage, kReceiverUsage, 0, other.handle());
  ASSERT_TRUE(held.made());
  ASSERT_TRUE(Open());
  EXPECT_EQ(ReceiverLine(getStatus_),
            "Media Center receiver: held by another part of the player (raw input already "
            "registered)");
  for (bool closed : {false, true}) {
    if (closed) close_(nullptr, 0);
    const std::optional<RAWINPUTDEVICE> receiver = Registration(kReceiverPage, kReceiverUsage);
    ASSERT_TRUE(receiver.has_value()) << (closed ? "closed" : "open");
    EXPECT_EQ(receiver->hwndTarget, other.handle());
    EXPECT_EQ(receiver->dwFlags, 0u);
  }
}

// Closing removes the library's registrations only: a keyboard registration and a consumer one
// made before, and a registration of the receiver that another part made while the library
// listened, stay.
TEST_F(IrRemoteTest, ClosingLeavesTheOtherRegistrationsOfTheProcess) {
  const MessageWindow other;
  const TestRegistration keyboard(kDesktopPage, kKeyboardUsage, RIDEV_INPUTSINK, other.handle());
  ASSERT_TRUE(keyboard.made());
  const TestRegistration consumer(kConsumerPage, kConsumerUsage, 0, other.handle());
  ASSERT_TRUE(consumer.made());
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Registration(kReceiverPage, kReceiverUsage).has_value());
  close_(nullptr, 0);
  EXPECT_FALSE(Registration(kReceiverPage, kReceiverUsage).has_value());
  std::optional<RAWINPUTDEVICE> kept = Registration(kDesktopPage, kKeyboardUsage);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->hwndTarget, other.handle());
  EXPECT_EQ(kept->dwFlags, static_cast<DWORD>(RIDEV_INPUTSINK));
  kept = Registration(kConsumerPage, kConsumerUsage);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->hwndTarget, other.handle());

  ASSERT_TRUE(Open());
  const TestRegistration takenOver(kReceiverPage, kReceiverUsage, 0, other.handle());
  ASSERT_TRUE(takenOver.made());
  close_(nullptr, 0);
  kept = Registration(kReceiverPage, kReceiverUsage);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->hwndTarget, other.handle());
}

// A failed open is not followed by a close: it must leave no window or registration behind,
// which would outlive the library once the player frees it.
TEST_F(IrRemoteTest, FailedOpenLeavesNoReceiverBehind) {
  PointAt("127.0.0.1:0");
  ASSERT_FALSE(Open());
  EXPECT_FALSE(Registration(kReceiverPage, kReceiverUsage).has_value());
  EXPECT_FALSE(Registration(kConsumerPage, kConsumerUsage).has_value());
  EXPECT_EQ(ReceiverLine(getStatus_), "Media Center receiver: closed");
}

// The next message for window in this thread's queue, waited for at most timeoutMs; 0 when
// none comes.
UINT NextPost(HWND window, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    if (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) return message.message;
    const DWORD waited = GetTickCount() - start;
    if (waited >= timeoutMs) return 0;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - waited, QS_POSTMESSAGE);
  }
}

// With IR_SetReportNotify, a line that arrives posts the message to the window at once, with
// no IR_GetKeyCode in between; one post is outstanding until IR_GetKeyCode, whatever arrives
// meanwhile (a line, the connection's end); a new connection posts again.
TEST_F(IrRemoteTest, ArrivingLinePostsTheNotifyMessage) {
  constexpr UINT kNotify = WM_APP + 7;
  // A line, the server's close or a new connection takes a few milliseconds to post; twice as
  // long as a poll tick of the plugin is far beyond that.
  constexpr DWORD kQuietMs = 300;
  const MessageWindow window;
  OpenWithDaemon();
  ASSERT_EQ(setReportNotify_(window.handle(), kNotify), 1u);
  NextPost(window.handle(), kQuietMs);  // the post of the connection's hand-over, if any
  EXPECT_EQ(KeyCode(), 0u);

  ASSERT_TRUE(daemon_.send(PressLine("KEY_PLAY")));
  EXPECT_EQ(NextPost(window.handle(), kPollTimeoutMs), kNotify);
  const uint16_t port = daemon_.port();
  ASSERT_TRUE(daemon_.send(PressLine("KEY_STOP")));
  daemon_.dropClient();
  daemon_.stopListening();
  EXPECT_EQ(NextPost(window.handle(), kQuietMs), 0u);

  EXPECT_EQ(KeyCode(), 2037u);
  EXPECT_EQ(PollKey(), 2038u);
  const DWORD start = GetTickCount();
  while (power_() != 0 && GetTickCount() - start < kPollTimeoutMs) {
    KeyCode();
    Sleep(5);
  }
  ASSERT_EQ(power_(), 0u);
  // The end of the connection may have posted again after those calls.
  while (NextPost(window.handle(), 0) != 0) {
  }
  EXPECT_EQ(KeyCode(), 0u);
  FakeLircDaemon restarted(port);
  ASSERT_TRUE(restarted.listening());
  ASSERT_TRUE(restarted.acceptClient(kPollTimeoutMs));
  EXPECT_EQ(NextPost(window.handle(), kPollTimeoutMs), kNotify);
  EXPECT_EQ(power_(), 1u);

  setReportNotify_(nullptr, 0);
  ASSERT_TRUE(restarted.send(PressLine("KEY_PAUSE")));
  EXPECT_EQ(NextPost(window.handle(), kQuietMs), 0u);
  EXPECT_EQ(PollKey(), 2032u);
}

// settings.ini in a profile folder of the test's own, which APPDATA names for the test.
class SettingsFile {
 public:
  explicit SettingsFile(const wchar_t* folder)
      : profile_(TemporaryPathW(folder)), appData_(L"APPDATA", profile_.path()) {}
  void Write(const std::string& text) const { WriteWholeFile(path(), text); }
  std::wstring path() const { return profile_.path() + L"\\Zedo\\settings.ini"; }

 private:
  ScopedFolder profile_;
  ScopedVariable appData_;
};

// "show position milliseconds" of the display settings that the library reports.
std::string DisplaySettings(GetDisplaySettingsFunction getDisplaySettings) {
  IrDisplaySettings settings{7, 7, 7};
  EXPECT_EQ(getDisplaySettings(&settings, sizeof settings), sizeof settings);
  return std::to_string(settings.show) + " " + std::to_string(settings.position) + " " +
         std::to_string(settings.milliseconds);
}

// Asks for the display settings until they are expected, for up to 5 s; the last answer.
std::string AwaitDisplaySettings(GetDisplaySettingsFunction getDisplaySettings,
                                 const std::string& expected) {
  const DWORD start = GetTickCount();
  std::string settings = DisplaySettings(getDisplaySettings);
  while (settings != expected && GetTickCount() - start < kPollTimeoutMs) {
    Sleep(20);
    settings = DisplaySettings(getDisplaySettings);
  }
  return settings;
}

const std::string kDefaultDisplay = "1 0 1500";

// Accepts the library's connection while polling it, for up to timeoutMs: opening waits a
// moment for the first reading of the settings, which a loaded machine may exceed, and a
// reading made later is taken at a poll.
bool AcceptWhilePolling(FakeLircDaemon& daemon, GetKeyCodeFunction getKeyCode,
                        DWORD timeoutMs = kPollTimeoutMs) {
  const DWORD start = GetTickCount();
  while (!daemon.acceptClient(50)) {
    if (GetTickCount() - start > timeoutMs) return false;
    DWORD repeat = 0;
    getKeyCode(&repeat);
  }
  return true;
}

// The display settings of the file are read at opening and again when the file changes;
// without the file, and for what it leaves out, the defaults apply.
TEST_F(IrRemoteTest, DisplaySettingsAreReadAtOpenAndAfterAChange) {
  ASSERT_NE(getDisplaySettings_, nullptr);
  const SettingsFile settings(L"zedo-display-settings");
  OpenWithDaemon();
  EXPECT_EQ(DisplaySettings(getDisplaySettings_), kDefaultDisplay);
  close_(nullptr, 0);

  settings.Write("[display]\r\nshow = no\r\nposition = top\r\nseconds = 2.5\r\n");
  OpenWithDaemon();
  EXPECT_EQ(AwaitDisplaySettings(getDisplaySettings_, "0 1 2500"), "0 1 2500");
  settings.Write("[display]\nposition = centre ; in the middle\n");
  EXPECT_EQ(AwaitDisplaySettings(getDisplaySettings_, "1 2 1500"), "1 2 1500");
  EXPECT_EQ(StatusLine(getStatus_, "Settings problem: "), "");
}

// A caller that knows fewer fields gets those alone: the bytes after them stay untouched.
TEST_F(IrRemoteTest, DisplaySettingsFillOnlyTheBytesAskedFor) {
  ASSERT_NE(getDisplaySettings_, nullptr);
  const SettingsFile settings(L"zedo-display-size");
  settings.Write("[display]\nshow = no\nposition = top\n");
  OpenWithDaemon();
  ASSERT_EQ(AwaitDisplaySettings(getDisplaySettings_, "0 1 1500"), "0 1 1500");
  for (const DWORD size : {0u, 4u, 8u, 12u, 64u}) {
    SCOPED_TRACE(size);
    unsigned char bytes[64];
    memset(bytes, 0xAB, sizeof bytes);
    const DWORD filled = std::min<DWORD>(size, sizeof(IrDisplaySettings));
    EXPECT_EQ(getDisplaySettings_(reinterpret_cast<IrDisplaySettings*>(bytes), size), filled);
    IrDisplaySettings expected{0, 1, 1500};
    EXPECT_EQ(memcmp(bytes, &expected, filled), 0);
    EXPECT_EQ(std::count(bytes + filled, bytes + sizeof bytes, 0xAB),
              static_cast<std::ptrdiff_t>(sizeof bytes - filled));
  }
  EXPECT_EQ(getDisplaySettings_(nullptr, sizeof(IrDisplaySettings)), 0u);
}

// Without ZEDO_LIRC the file's address is connected to from the start, and the server line
// says where the address comes from; ZEDO_LIRC, when set, wins over the file.
TEST_F(IrRemoteTest, ServerAddressFromSettingsUnlessZedoLircIsSet) {
  const SettingsFile settings(L"zedo-server-settings");
  const std::string port = std::to_string(daemon_.port());
  settings.Write("\xEF\xBB\xBF[server]\r\naddress = 127.0.0.1:" + port + "\r\n");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(AcceptWhilePolling(daemon_, getKeyCode_));
  ASSERT_TRUE(daemon_.send(PressLine("KEY_PLAY")));
  EXPECT_EQ(PollKey(), 2037u);
  EXPECT_EQ(StatusLine(getStatus_, "Server: "),
            "Server: connected to 127.0.0.1:" + port + " from settings.ini");
  close_(nullptr, 0);

  FakeLircDaemon variableServer;
  ASSERT_TRUE(variableServer.listening());
  const std::string variablePort = std::to_string(variableServer.port());
  PointAt("127.0.0.1:" + variablePort);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(variableServer.acceptClient(kPollTimeoutMs));
  ASSERT_TRUE(variableServer.send(PressLine("KEY_STOP")));
  EXPECT_EQ(PollKey(), 2038u);
  EXPECT_EQ(StatusLine(getStatus_, "Server: "), "Server: connected to 127.0.0.1:" + variablePort);
  // A change of the file while ZEDO_LIRC is set changes nothing.
  settings.Write("[server]\naddress = 127.0.0.1:" + port + "\n[display]\nshow = no\n");
  EXPECT_EQ(AwaitDisplaySettings(getDisplaySettings_, "0 0 1500"), "0 0 1500");
  EXPECT_FALSE(AcceptWhilePolling(daemon_, getKeyCode_, kLatestConnectMs));
  EXPECT_EQ(StatusLine(getStatus_, "Server: "), "Server: connected to 127.0.0.1:" + variablePort);
}

// A new address in the file drops the connection and connects to the new server, without a
// restart.
TEST_F(IrRemoteTest, ChangedAddressInSettingsConnectsToTheNewServer) {
  const SettingsFile settings(L"zedo-moved-server");
  settings.Write("[server]\naddress = 127.0.0.1:" + std::to_string(daemon_.port()) + "\n");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(AcceptWhilePolling(daemon_, getKeyCode_));
  FakeLircDaemon moved;
  ASSERT_TRUE(moved.listening());
  const std::string movedPort = std::to_string(moved.port());
  settings.Write("[server]\naddress = 127.0.0.1:" + movedPort + " ; the new box\n");
  const std::string connected =
      "Server: connected to 127.0.0.1:" + movedPort + " from settings.ini";
  EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Server: ", connected), connected);
  ASSERT_TRUE(moved.acceptClient(kPollTimeoutMs));
  // What the old server sends now reaches nobody; the new one's press arrives.
  daemon_.send(PressLine("KEY_PLAY"));
  ASSERT_TRUE(moved.send(PressLine("KEY_STOP")));
  EXPECT_EQ(PollKey(), 2038u);
  EXPECT_TRUE(StaysIdle());
}

// Every bad line is skipped and the first is named in the status with the count of the others;
// the defaults apply, the default address among them, and opening succeeds.
TEST_F(IrRemoteTest, BrokenSettingsFileKeepsTheDefaultsAndSaysWhatIsWrong) {
  const SettingsFile settings(L"zedo-broken-settings");
  settings.Write("[display]\nshow = maybe\nseconds = 99\n[server]\naddress = fd00::20\n");
  ASSERT_TRUE(Open());
  const std::string problem = "Settings problem: " + Utf8(settings.path()) +
                              ":2: show is yes or no, not 'maybe' (and 2 more)";
  EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Settings problem: ", problem), problem);
  EXPECT_EQ(DisplaySettings(getDisplaySettings_), kDefaultDisplay);
  // Whether or not something listens there: the default address, not named as the file's.
  const std::string server = StatusLine(getStatus_, "Server: ");
  EXPECT_TRUE(std::regex_match(
      server,
      std::regex("Server: [A-Za-z ]+ 127\\.0\\.0\\.1:8765( since .*| yet; still trying .*)?")))
      << server;
  const std::vector<std::string> lines = StatusLines(getStatus_);
  EXPECT_EQ(lines.size(), 5u) << testing::PrintToString(lines);
}

// A file that cannot be read (an editor holds it locked) keeps the settings read before, and
// the status says why; once it can be read again, its new settings apply.
TEST_F(IrRemoteTest, SettingsThatCannotBeReadKeepTheSettingsInForce) {
  const SettingsFile settings(L"zedo-locked-settings");
  settings.Write("[display]\nshow = no\n");
  OpenWithDaemon();
  ASSERT_EQ(AwaitDisplaySettings(getDisplaySettings_, "0 0 1500"), "0 0 1500");
  HANDLE editor = CreateFileW(settings.path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  const std::string saved = "[display]\nposition = top\n\n";
  DWORD written = 0;
  WriteFile(editor, saved.data(), static_cast<DWORD>(saved.size()), &written, nullptr);
  FlushFileBuffers(editor);
  const std::regex failure(
      "Settings problem: " + Escaped(Utf8(settings.path())) +
      R"(: cannot read the file \(error 32\b.*\); it is read again every second)");
  const auto failed = [&failure](const std::string& line) {
    return std::regex_match(line, failure);
  };
  EXPECT_TRUE(failed(AwaitStatusLine(getStatus_, getKeyCode_, "Settings problem: ", failed)));
  EXPECT_EQ(DisplaySettings(getDisplaySettings_), "0 0 1500");
  CloseHandle(editor);
  EXPECT_EQ(AwaitDisplaySettings(getDisplaySettings_, "1 1 1500"), "1 1 1500");
  EXPECT_EQ(AwaitStatusLine(getStatus_, getKeyCode_, "Settings problem: ", ""), "");
}

// The lines of a text whose lines all end with CR LF.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string rest = text;
  for (size_t end; (end = rest.find("\r\n")) != std::string::npos; rest.erase(0, end + 2)) {
    lines.push_back(rest.substr(0, end));
  }
  EXPECT_EQ(rest, "") << "a line without its CR LF";
  return lines;
}

std::string BindingsText(GetStatusFunction getStatus, DWORD size = IR_STATUS_MAX_BINDINGS_TEXT) {
  std::string text(size, '\x7f');
  const DWORD length = getStatus(IR_STATUS_BINDINGS, text.data(), size);
  EXPECT_LT(length, size);
  EXPECT_EQ(text[length], '\0');
  text.resize(length);
  return text;
}

// Asks for the bindings until lines[at] is expected, for up to 5 s; the lines last seen.
std::vector<std::string> AwaitBinding(GetStatusFunction getStatus, size_t at,
                                      const std::string& expected) {
  const DWORD start = GetTickCount();
  std::vector<std::string> lines = CrLfLines(BindingsText(getStatus));
  while ((lines.size() <= at || lines[at] != expected) && GetTickCount() - start < kPollTimeoutMs) {
    Sleep(5);
    lines = CrLfLines(BindingsText(getStatus));
  }
  return lines;
}

struct BindingsCase {
  const char* name;
  // The map file's text; nullptr for no file.
  const char* map;
  // The lines of the map's own entries.
  std::vector<std::string> own;
  // The built-in table's bindings come after them.
  bool builtInBeneath;
};

// The bindings in force, in the order in which they are tried: the map's entries with their
// lines, functions with their numbers, remote or button "*", repeat and delay; the built-in
// table beneath them unless the map keeps to its own. The path is UTF-8.
TEST_F(IrRemoteTest, BindingsInForceAreListedInTheOrderTheyAreTried) {
  const std::wstring map = TemporaryPathW(L"zedo-bindings-Łódź-lircrc");
  const std::vector<BindingsCase> cases = {
      {"none", nullptr, {}, true},
      {"over the built-in table",
       "begin\n prog = gen_zedo\n button = KEY_RED\n config = seek -10\nend\n"
       "\n# the TV's remote\nbegin\n prog = gen_zedo\n remote = tv\n button = *\n"
       " config = VOLUME 40\n repeat = 2\n delay = 3\nend\n",
       {"*\tKEY_RED\tseek -10\t0\t0\t1", "tv\t*\tvolume 40\t2\t3\t8"},
       true},
      {"own entries only",
       "#!gen_zedo no-built-in-buttons\r\nbegin\r\n prog = gen_zedo\r\n button = KEY_PLAY\r\n"
       " config = stop\r\nend\r\n",
       {"*\tKEY_PLAY\tstop\t0\t0\t2"},
       false}};
  std::vector<std::string> builtIn;
  for (const BindingsCase& bindingsCase : cases) {
    SCOPED_TRACE(bindingsCase.name);
    DeleteFileW(map.c_str());
    if (bindingsCase.map != nullptr) WriteWholeFile(map, bindingsCase.map);
    const ScopedVariable variable(L"ZEDO_LIRCRC", map);
    OpenWithDaemon();
    const std::string mapLine =
        "map\t" + Utf8(map) + (bindingsCase.map != nullptr ? "\tpresent" : "\tabsent");
    std::vector<std::string> lines = AwaitBinding(getStatus_, 0, mapLine);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], mapLine);
    EXPECT_EQ(lines[1].rfind("settings\t", 0), 0u) << lines[1];
    lines.erase(lines.begin(), lines.begin() + 2);
    if (bindingsCase.map == nullptr) {
      builtIn = lines;
      EXPECT_EQ(builtIn.front(), "*\tKEY_PLAY\tplay\t0\t0\t0");
      for (const char* line :
           {"*\tKEY_VOLUMEUP\tvolume-up\t1\t0\t0", "*\tKEY_7\tdigit 7\t0\t0\t0"}) {
        EXPECT_NE(std::find(builtIn.begin(), builtIn.end(), line), builtIn.end()) << line;
      }
    }
    std::vector<std::string> expected = bindingsCase.own;
    if (bindingsCase.builtInBeneath)
      expected.insert(expected.end(), builtIn.begin(), builtIn.end());
    EXPECT_EQ(lines, expected);
    close_(nullptr, 0);
  }
  DeleteFileW(map.c_str());
}

struct FilesInForceCase {
  const char* name;
  // The files made in %APPDATA%\Zedo, and the two first lines of the bindings text ({ZEDO}
  // for that folder).
  std::vector<const wchar_t*> files;
  std::string mapLine;
  std::string settingsLine;
};

// The bindings text starts with the map file and settings.ini that the library reads, or
// where a first one goes; the .txt names Notepad gives count while the plain ones are absent.
TEST_F(IrRemoteTest, BindingsTextStartsWithTheFilesInForce) {
  const ScopedFolder profile(TemporaryPathW(L"zedo-files-in-force"));
  const ScopedVariable appData(L"APPDATA", profile.path());
  const std::string zedo = Utf8(profile.path()) + "\\Zedo\\";
  const std::vector<FilesInForceCase> cases = {
      {"none", {}, "map\t{ZEDO}lircrc\tabsent", "settings\t{ZEDO}settings.ini\tabsent"},
      {"txt only",
       {L"lircrc.txt", L"settings.ini.txt"},
       "map\t{ZEDO}lircrc.txt\tpresent",
       "settings\t{ZEDO}settings.ini.txt\tpresent"},
      {"both",
       {L"lircrc.txt", L"settings.ini.txt", L"lircrc", L"settings.ini"},
       "map\t{ZEDO}lircrc\tpresent",
       "settings\t{ZEDO}settings.ini\tpresent"}};
  for (const FilesInForceCase& filesCase : cases) {
    SCOPED_TRACE(filesCase.name);
    for (const wchar_t* file : filesCase.files) {
      WriteWholeFile(profile.path() + L"\\Zedo\\" + file, "# nothing\n");
    }
    const auto inFolder = [&zedo](std::string line) {
      return line.replace(line.find("{ZEDO}"), 6, zedo);
    };
    const std::string mapLine = inFolder(filesCase.mapLine);
    const std::string settingsLine = inFolder(filesCase.settingsLine);
    OpenWithDaemon();
    const std::vector<std::string> lines = AwaitBinding(getStatus_, 1, settingsLine);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], mapLine);
    EXPECT_EQ(lines[1], settingsLine);
    close_(nullptr, 0);
  }
}

// Without APPDATA there is no place for either file: the lines name none.
TEST_F(IrRemoteTest, BindingsTextNamesNoFileWithoutAPlaceForIt) {
  const ScopedVariable appData(L"APPDATA", L"");
  OpenWithDaemon();
  const std::vector<std::string> lines = CrLfLines(BindingsText(getStatus_));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "map\t\tabsent");
  EXPECT_EQ(lines[1], "settings\t\tabsent");
  EXPECT_EQ(lines[2], "*\tKEY_PLAY\tplay\t0\t0\t0");
}

// settings.ini.txt saved by Notepad as "Unicode" (UTF-16 with its mark) is read.
TEST_F(IrRemoteTest, Utf16SettingsTxtIsRead) {
  const ScopedFolder profile(TemporaryPathW(L"zedo-utf16-settings"));
  const ScopedVariable appData(L"APPDATA", profile.path());
  const std::u16string text = u"\uFEFF[display]\r\nshow = no\r\nposition = centre\r\n";
  WriteWholeFile(profile.path() + L"\\Zedo\\settings.ini.txt",
                 std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
  OpenWithDaemon();
  EXPECT_EQ(AwaitDisplaySettings(getDisplaySettings_, "0 2 1500"), "0 2 1500");
  EXPECT_EQ(StatusLine(getStatus_, "Settings problem: "), "");
}

// A text that does not fit is cut after the last whole line that does.
TEST_F(IrRemoteTest, BindingsTextIsCutAtAWholeLine) {
  OpenWithDaemon();
  const std::string whole = BindingsText(getStatus_);
  size_t threeLines = 0;
  for (int line = 0; line < 3; ++line) threeLines = whole.find("\r\n", threeLines) + 2;
  const size_t twoLines = whole.rfind("\r\n", threeLines - 3) + 2;
  EXPECT_EQ(BindingsText(getStatus_, static_cast<DWORD>(threeLines + 1)),
            whole.substr(0, threeLines));
  EXPECT_EQ(BindingsText(getStatus_, static_cast<DWORD>(threeLines)), whole.substr(0, twoLines));
  EXPECT_EQ(BindingsText(getStatus_, 4), "");
}

// Learns until count reports came or 5 s passed.
std::vector<std::string> Learn(LearnPressFunction learnPress, size_t count) {
  std::vector<std::string> learned;
  const DWORD start = GetTickCount();
  while (learned.size() < count && GetTickCount() - start < kPollTimeoutMs) {
    char text[IR_LEARNED_PRESS_MAX_TEXT];
    const DWORD length = learnPress(text, sizeof text);
    if (length == 0) {
      Sleep(5);
      continue;
    }
    EXPECT_EQ(length, strlen(text));
    learned.push_back(text);
  }
  return learned;
}

// Learning takes every report in order, bound or not, repeats too, and none reaches
// IR_GetKeyCode: neither what was learned nor the repeats of the button held when learning
// ends.
TEST_F(IrRemoteTest, LearnedPressesComeInOrderWhateverTheMapSays) {
  ASSERT_NE(learnPress_, nullptr);
  const std::wstring map = TemporaryPathW(L"zedo-learning-lircrc");
  WriteWholeFile(map, MapEntry("KEY_A", "stop"));
  const ScopedVariable variable(L"ZEDO_LIRCRC", map);
  OpenWithDaemon();
  ASSERT_EQ(AwaitBinding(getStatus_, 2, "*\tKEY_A\tstop\t0\t0\t1").at(2),
            "*\tKEY_A\tstop\t0\t0\t1");
  char text[IR_LEARNED_PRESS_MAX_TEXT] = "x";
  EXPECT_EQ(learnPress_(text, sizeof text), 0u);
  EXPECT_STREQ(text, "");

  ASSERT_TRUE(daemon_.send(PressLine("KEY_A") + PressLine("KEY_POWER") + PressLine("KEY_VOLUMEUP") +
                           PressLine("KEY_VOLUMEUP", 1) + PressLine("KEY_VOLUMEUP", 2)));
  EXPECT_EQ(Learn(learnPress_, 5),
            (std::vector<std::string>{"devinput\tKEY_A\t0", "devinput\tKEY_POWER\t0",
                                      "devinput\tKEY_VOLUMEUP\t0", "devinput\tKEY_VOLUMEUP\t1",
                                      "devinput\tKEY_VOLUMEUP\t2"}));
  EXPECT_EQ(learnPress_(text, sizeof text), 0u);
  EXPECT_EQ(KeyCode(), 0u);
  EXPECT_EQ(StatusLine(getStatus_, "Last button: "),
            "Last button: devinput KEY_VOLUMEUP, repeat 2: volume-up (built-in buttons)");

  // Still held after learning: its repeat acts no more; the next press does.
  ASSERT_TRUE(daemon_.send(PressLine("KEY_VOLUMEUP", 3) + PressLine("KEY_A")));
  EXPECT_EQ(PollKey(), 2038u);
  EXPECT_TRUE(StaysIdle());

  // A short buffer gets a terminated beginning.
  ASSERT_TRUE(daemon_.send(PressLine("KEY_POWER")));
  const DWORD start = GetTickCount();
  while (learnPress_(text, 13) == 0 && GetTickCount() - start < kPollTimeoutMs) Sleep(5);
  EXPECT_STREQ(text, "devinput\tKEY");
  close_(nullptr, 0);
  DeleteFileW(map.c_str());
}

// A caller that learns is woken by the notify message like one that polls: a line that
// arrives posts it, and after each report learned it is posted again, so that a report
// already received behind it is learned without a new arrival.
TEST_F(IrRemoteTest, LearningCallerIsWokenForEveryWaitingReport) {
  constexpr UINT kNotify = WM_APP + 8;
  constexpr DWORD kQuietMs = 300;
  ASSERT_NE(learnPress_, nullptr);
  const MessageWindow window;
  OpenWithDaemon();
  ASSERT_EQ(setReportNotify_(window.handle(), kNotify), 1u);
  NextPost(window.handle(), kQuietMs);  // the post of the connection's hand-over, if any
  char text[IR_LEARNED_PRESS_MAX_TEXT];
  EXPECT_EQ(learnPress_(text, sizeof text), 0u);

  ASSERT_TRUE(daemon_.send(PressLine("KEY_A") + PressLine("KEY_B")));
  for (const char* expected : {"devinput\tKEY_A\t0", "devinput\tKEY_B\t0", ""}) {
    ASSERT_EQ(NextPost(window.handle(), kPollTimeoutMs), kNotify) << "before " << expected;
    learnPress_(text, sizeof text);
    EXPECT_STREQ(text, expected);
  }
  EXPECT_EQ(NextPost(window.handle(), kQuietMs), 0u);
  ASSERT_TRUE(daemon_.send(PressLine("KEY_C")));
  ASSERT_EQ(NextPost(window.handle(), kPollTimeoutMs), kNotify);
  learnPress_(text, sizeof text);
  EXPECT_STREQ(text, "devinput\tKEY_C\t0");
}

// Rewrites a file with text of the same size and gives it back its time of writing: a save
// that the check once a second cannot tell from the file before.
void RewriteUnnoticed(const std::wstring& path, const std::string& text) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME written;
  ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
  ASSERT_EQ(GetFileSize(file, nullptr), text.size());
  DWORD count = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &count, nullptr);
  ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
  CloseHandle(file);
  ASSERT_EQ(count, text.size());
}

// IR_RereadFiles has both files read at once, changed or not: a map and settings saved so that
// their size and time stay the same apply, which the check once a second never does.
TEST_F(IrRemoteTest, RereadFilesAppliesTheSavedMapAndSettings) {
  ASSERT_NE(rereadFiles_, nullptr);
  const SettingsFile settings(L"zedo-reread-profile");
  settings.Write("[display]\r\nseconds = 2.5\r\n");
  const std::wstring map = TemporaryPathW(L"zedo-reread-lircrc");
  WriteWholeFile(map, MapEntry("KEY_A", "stop"));
  const ScopedVariable variable(L"ZEDO_LIRCRC", map);
  OpenWithDaemon();
  ASSERT_EQ(AwaitBinding(getStatus_, 2, "*\tKEY_A\tstop\t0\t0\t1").at(2),
            "*\tKEY_A\tstop\t0\t0\t1");
  ASSERT_EQ(AwaitDisplaySettings(getDisplaySettings_, "1 0 2500"), "1 0 2500");

  RewriteUnnoticed(map, MapEntry("KEY_A", "play"));
  RewriteUnnoticed(settings.path(), "[display]\r\nseconds = 3.5\r\n");
  const DWORD asked = GetTickCount();
  EXPECT_EQ(rereadFiles_(), 1u);
  EXPECT_EQ(AwaitBinding(getStatus_, 2, "*\tKEY_A\tplay\t0\t0\t1").at(2),
            "*\tKEY_A\tplay\t0\t0\t1");
  const DWORD applied = GetTickCount() - asked;
  RecordProperty("map_applied_ms", static_cast<int>(applied));
  EXPECT_EQ(AwaitDisplaySettings(getDisplaySettings_, "1 0 3500"), "1 0 3500");
  ASSERT_TRUE(daemon_.send(PressLine("KEY_A")));
  EXPECT_EQ(PollKey(), 2037u);
  close_(nullptr, 0);
  DeleteFileW(map.c_str());
}

}  // namespace
