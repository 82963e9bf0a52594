// The keep-alive's timing: a server gone silent is noticed within 15 s without a probe every
// moment, and a real loopback connection carries it; wherever the suite runs (the silent
// server's own test needs root).
#include <gtest/gtest.h>

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
// clang-format on

#include "irremote/lirc/keep_alive.h"

namespace {

// The socket options of Windows 10 and later that read the keep-alive's timing back, in
// seconds.
constexpr int kTcpKeepAliveIdle = 3;
constexpr int kTcpKeepAliveInterval = 17;
// How soon a silent server must be noticed, and the least silence before a probe.
constexpr int kNoticedWithinSeconds = 15;
constexpr int kLeastIdleSeconds = 1;

class KeepAliveTest : public testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    server_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    client_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(server_, INVALID_SOCKET);
    ASSERT_NE(client_, INVALID_SOCKET);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    ASSERT_EQ(bind(server_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(server_, 1), 0);
    ASSERT_EQ(getsockname(server_, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_EQ(connect(client_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    accepted_ = accept(server_, nullptr, nullptr);
    ASSERT_NE(accepted_, INVALID_SOCKET);
  }
  void TearDown() override {
    for (SOCKET handle : {accepted_, client_, server_}) {
      if (handle != INVALID_SOCKET) closesocket(handle);
    }
    WSACleanup();
  }

  // The option's value, or -1 when the system does not give it.
  int Option(int level, int name) const {
    DWORD value = 0;
    int size = sizeof value;
    if (getsockopt(client_, level, name, reinterpret_cast<char*>(&value), &size) != 0) return -1;
    return static_cast<int>(value);
  }

  SOCKET server_ = INVALID_SOCKET;
  SOCKET client_ = INVALID_SOCKET;
  SOCKET accepted_ = INVALID_SOCKET;
};

// Windows gives up after 10 unanswered probes, Linux (and Wine on it) after 9.
constexpr int kMostProbes = 10;

TEST(KeepAliveValuesTest, NoticeASilentServerWithinFifteenSeconds) {
  tcp_keepalive values{};
  KeepAliveValues(&values);
  EXPECT_EQ(values.onoff, 1u);
  EXPECT_GE(values.keepalivetime, kLeastIdleSeconds * 1000u);
  EXPECT_GE(values.keepaliveinterval, 1u);
  EXPECT_LE(values.keepalivetime + kMostProbes * values.keepaliveinterval,
            kNoticedWithinSeconds * 1000u)
      << values.keepalivetime << " ms of silence, then " << kMostProbes << " probes "
      << values.keepaliveinterval << " ms apart";
}

// The socket carries them: keep-alive on, and the timing where the system reads it back
// (Windows 10 and later; Wine does not).
TEST_F(KeepAliveTest, SocketCarriesTheValues) {
  EXPECT_EQ(Option(SOL_SOCKET, SO_KEEPALIVE), 0);
  ASSERT_NE(StartKeepAlive(client_), 0);
  EXPECT_NE(Option(SOL_SOCKET, SO_KEEPALIVE), 0);
  tcp_keepalive values{};
  KeepAliveValues(&values);
  const int idle = Option(IPPROTO_TCP, kTcpKeepAliveIdle);
  const int interval = Option(IPPROTO_TCP, kTcpKeepAliveInterval);
  if (idle >= 0) {
    EXPECT_EQ(idle * 1000u, values.keepalivetime);
  }
  if (interval >= 0) {
    EXPECT_EQ(interval * 1000u, values.keepaliveinterval);
  }
}

}  // namespace
