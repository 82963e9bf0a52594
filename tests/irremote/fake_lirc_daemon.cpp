/*
 * Runs loopback TCP servers for tests: one that accepts a single client and sends it text, and one
 * that never accepts, so connects to it hang. Both bind, listen, then read back the port the
 * system chose; a failed setup leaves the port at 0. Winsock must be started before either is
 * constructed and stay up until both are destroyed, since their destructors close sockets.
 */
#include "tests/irremote/fake_lirc_daemon.h"

#include <ws2tcpip.h>

WinsockSession::WinsockSession() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
}

WinsockSession::~WinsockSession() { WSACleanup(); }

FakeLircDaemon::FakeLircDaemon(uint16_t port, int family) {
  listener_ = socket(family, SOCK_STREAM, IPPROTO_TCP);
  if (listener_ == INVALID_SOCKET) return;
  BOOL reuse = TRUE;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
             sizeof reuse);
  sockaddr_storage address{};
  int size = sizeof(sockaddr_in);
  if (family == AF_INET6) {
    auto* ipv6 = reinterpret_cast<sockaddr_in6*>(&address);
    ipv6->sin6_family = AF_INET6;
    ipv6->sin6_addr.s6_addr[15] = 1;  // ::1
    ipv6->sin6_port = htons(port);
    size = sizeof(sockaddr_in6);
  } else {
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&address);
    ipv4->sin_family = AF_INET;
    ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ipv4->sin_port = htons(port);
  }
  const int boundSize = size;
  // With port 0 the system picks the port at bind, so only getsockname can tell which one it is.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), boundSize) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    stopListening();
    return;
  }
  // The port sits at the same place in both address structures.
  port_ = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

FakeLircDaemon::~FakeLircDaemon() {
  dropClient();
  stopListening();
}

bool FakeLircDaemon::acceptClient(uint32_t timeoutMs) {
  if (listener_ == INVALID_SOCKET) return false;
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(listener_, &readable);
  // Splits the wait into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. Winsock
  // ignores select's first argument.
  timeval timeout{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
  if (select(0, &readable, nullptr, nullptr, &timeout) != 1) return false;
  // The old client is dropped only once a new one is waiting, so a call that times out leaves the
  // present connection intact.
  dropClient();
  client_ = accept(listener_, nullptr, nullptr);
  return client_ != INVALID_SOCKET;
}

bool FakeLircDaemon::send(const std::string& bytes) {
  // Without a client the call gives SOCKET_ERROR, which equals no size, so the result is false.
  return ::send(client_, bytes.data(), static_cast<int>(bytes.size()), 0) ==
         static_cast<int>(bytes.size());
}

void FakeLircDaemon::dropClient() {
  if (client_ != INVALID_SOCKET) closesocket(client_);
  client_ = INVALID_SOCKET;
}

void FakeLircDaemon::stopListening() {
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  listener_ = INVALID_SOCKET;
}

uint16_t FakeLircDaemon::UnusedPort() {
  // The probe's destructor closes its listener on return, which frees the port for the caller.
  FakeLircDaemon probe;
  return probe.port();
}

namespace {

SOCKET StartConnect(uint16_t port) {
  SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (client == INVALID_SOCKET) return client;
  u_long nonblocking = 1;
  // Nonblocking, so connect returns at once and its outcome is learned later through select.
  ioctlsocket(client, FIONBIO, &nonblocking);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return client;
}

bool ConnectsWithin(SOCKET client, long timeoutMs) {
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(client, &writable);
  timeval timeout{0, timeoutMs * 1000};
  return select(0, nullptr, &writable, nullptr, &timeout) == 1;
}

}  // namespace

UnansweringServer::UnansweringServer() {
  // The destructor closes whatever differs from INVALID_SOCKET, and the zeros from the header do;
  // this must precede the early returns.
  for (SOCKET& filler : fillers_) filler = INVALID_SOCKET;
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener_ == INVALID_SOCKET) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 0) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
  for (int i = 0; i < kFillers; ++i) fillers_[i] = StartConnect(port_);
}

UnansweringServer::~UnansweringServer() {
  for (SOCKET filler : fillers_) {
    if (filler != INVALID_SOCKET) closesocket(filler);
  }
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
}

bool UnansweringServer::connectsStayPending() {
  if (port_ == 0) return false;
  // The slot after the fillers holds the probe, started on the first call and kept, so later calls
  // watch the same connect.
  if (fillers_[kFillers] == INVALID_SOCKET) fillers_[kFillers] = StartConnect(port_);
  return fillers_[kFillers] != INVALID_SOCKET && !ConnectsWithin(fillers_[kFillers], 500);
}
