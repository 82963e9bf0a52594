// A stand-in for a LIRC daemon on a loopback port: it accepts one client and sends it lines.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <string>

class FakeLircDaemon {
 public:
  // Listens on the loopback address of family (127.0.0.1 or ::1) at port, or at a free port
  // when port is 0.
  explicit FakeLircDaemon(uint16_t port = 0, int family = AF_INET);
  ~FakeLircDaemon();
  FakeLircDaemon(const FakeLircDaemon&) = delete;
  FakeLircDaemon& operator=(const FakeLircDaemon&) = delete;

  uint16_t port() const { return port_; }
  bool listening() const { return listener_ != INVALID_SOCKET; }

  // Accepts a waiting client; waits at most timeoutMs. True when a client is connected.
  bool acceptClient(uint32_t timeoutMs);
  bool send(const std::string& bytes);
  void dropClient();
  void stopListening();

  // A port on which nothing listens at the moment.
  static uint16_t UnusedPort();

 private:
  uint16_t port_ = 0;
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET client_ = INVALID_SOCKET;
};

// Winsock for the test program's own sockets, started once per test.
class WinsockSession {
 public:
  WinsockSession();
  ~WinsockSession();
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};

// A loopback server that never answers: it listens with the smallest backlog and fills its
// accept queue with connects of its own, so that further connects stay pending.
class UnansweringServer {
 public:
  UnansweringServer();
  ~UnansweringServer();
  UnansweringServer(const UnansweringServer&) = delete;
  UnansweringServer& operator=(const UnansweringServer&) = delete;

  uint16_t port() const { return port_; }
  // True when a probe connect is still pending after a while.
  bool connectsStayPending();

 private:
  static constexpr int kFillers = 8;
  uint16_t port_ = 0;
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET fillers_[kFillers + 1] = {};
};
