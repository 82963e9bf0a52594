/*
 * Plays a script of steps as a TCP server on loopback, serving one client at a time, on a thread
 * that play starts and finish joins. The steps use the sockets without a lock, while the problem
 * text and client count are shared with the test's thread under the mutex. The finished_ event
 * ends the open-ended steps, so a test calls play, runs the host, then calls finish.
 */
#include "tests/plugin_faults/scripted_lirc_daemon.h"

#include <utility>

namespace {

constexpr DWORD kAcceptPollMs = 50;
// A held script ends by itself after this long, should a test never finish it.
constexpr DWORD kLongestHoldMs = 600000;

// True when a client is waiting on a listening socket; a time-out (0) and an error (SOCKET_ERROR)
// both come back as false.
bool Readable(SOCKET socket, DWORD limitMs) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(socket, &readable);
  // timeval wants seconds and microseconds: 1500 ms becomes 1 s and 500000 us.
  timeval limit{static_cast<long>(limitMs / 1000), static_cast<long>(limitMs % 1000) * 1000};
  return select(0, &readable, nullptr, nullptr, &limit) == 1;
}

// The host is started with inherited handles (for its output pipe); a socket it inherited
// would keep the daemon's port taken after the daemon closed it.
SOCKET NotInherited(SOCKET socket) {
  if (socket != INVALID_SOCKET) {
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
  }
  return socket;
}

// Resets the caller's variable too, so a second call does nothing and listening() turns false once
// the listener is closed.
void CloseSocket(SOCKET& socket) {
  if (socket != INVALID_SOCKET) closesocket(socket);
  socket = INVALID_SOCKET;
}

}  // namespace

namespace daemon_steps {

DaemonStep Accept(DWORD limitMs) { return {DaemonStep::Kind::kAccept, "", limitMs}; }
DaemonStep AcceptEveryClient() { return {DaemonStep::Kind::kAcceptEveryClient, "", 0}; }
DaemonStep Send(std::string bytes) { return {DaemonStep::Kind::kSend, std::move(bytes), 0}; }
DaemonStep Pause(DWORD ms) { return {DaemonStep::Kind::kPause, "", ms}; }
DaemonStep DropClient() { return {DaemonStep::Kind::kDropClient, "", 0}; }
DaemonStep StopListening() { return {DaemonStep::Kind::kStopListening, "", 0}; }
DaemonStep ListenAgain() { return {DaemonStep::Kind::kListenAgain, "", 0}; }
DaemonStep Hold() { return {DaemonStep::Kind::kHold, "", 0}; }

}  // namespace daemon_steps

// Manual reset: once set, the event stays set, so a hold reached after finish was called returns
// at once.
ScriptedLircDaemon::ScriptedLircDaemon() : finished_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  WSADATA winsock;
  WSAStartup(MAKEWORD(2, 2), &winsock);
  listen();
}

ScriptedLircDaemon::~ScriptedLircDaemon() {
  // The thread must have ended before its sockets and event are closed, and destroying a joinable
  // std::thread would end the process.
  finish();
  CloseSocket(client_);
  CloseSocket(listener_);
  CloseHandle(finished_);
  WSACleanup();
}

std::string ScriptedLircDaemon::address() const { return "127.0.0.1:" + std::to_string(port_); }

// Call finish between two scripts: assigning to player_ while it is still joinable would end the
// process.
void ScriptedLircDaemon::play(std::vector<DaemonStep> script) {
  ResetEvent(finished_);
  player_ = std::thread([this, script = std::move(script)] { run(script); });
}

// Steps that do not look at finished_ still run out: 100 pauses of 150 ms can keep this waiting
// for 15 s. A second call has no thread to join and returns the same problems.
std::string ScriptedLircDaemon::finish() {
  SetEvent(finished_);
  if (player_.joinable()) player_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return problems_;
}

int ScriptedLircDaemon::clientsAccepted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clientsAccepted_;
}

// A missing client or a failed new listen ends the script there, leaving out the steps after it.
void ScriptedLircDaemon::run(const std::vector<DaemonStep>& script) {
  for (const DaemonStep& step : script) {
    switch (step.kind) {
      case DaemonStep::Kind::kAccept:
        if (!accept(step.ms)) return fail("no client within " + std::to_string(step.ms) + " ms");
        break;
      case DaemonStep::Kind::kAcceptEveryClient:
        acceptEveryClient();
        break;
      case DaemonStep::Kind::kSend:
        send(step.bytes);
        break;
      case DaemonStep::Kind::kPause:
        Sleep(step.ms);
        break;
      case DaemonStep::Kind::kDropClient:
        dropClient();
        break;
      case DaemonStep::Kind::kStopListening:
        stopListening();
        break;
      case DaemonStep::Kind::kListenAgain:
        if (!listen()) {
          return fail("cannot listen again on port " + std::to_string(port_) + ": error " +
                      std::to_string(WSAGetLastError()));
        }
        break;
      case DaemonStep::Kind::kHold:
        WaitForSingleObject(finished_, kLongestHoldMs);
        break;
    }
  }
}

// On port_, or on a free port the first time.
bool ScriptedLircDaemon::listen() {
  listener_ = NotInherited(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  if (listener_ == INVALID_SOCKET) return false;
  BOOL reuse = TRUE;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse),
             sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Zero the first time, which lets the system pick a free port; getsockname reads it back into
  // port_, so later calls bind to the same one.
  address.sin_port = htons(port_);
  int size = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    CloseSocket(listener_);
    return false;
  }
  port_ = ntohs(address.sin_port);
  return true;
}

// The earlier client is closed only when a new one is waiting, so a time-out leaves it connected.
bool ScriptedLircDaemon::accept(DWORD limitMs) {
  if (listener_ == INVALID_SOCKET || !Readable(listener_, limitMs)) return false;
  CloseSocket(client_);
  client_ = NotInherited(::accept(listener_, nullptr, nullptr));
  if (client_ == INVALID_SOCKET) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  ++clientsAccepted_;
  return true;
}

void ScriptedLircDaemon::acceptEveryClient() {
  while (WaitForSingleObject(finished_, 0) == WAIT_TIMEOUT) accept(kAcceptPollMs);
}

void ScriptedLircDaemon::send(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, so the loop goes on from the first unsent one.
    const int count =
        ::send(client_, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
    if (count <= 0) return;
    sent += static_cast<size_t>(count);
  }
}

void ScriptedLircDaemon::dropClient() { CloseSocket(client_); }

void ScriptedLircDaemon::stopListening() { CloseSocket(listener_); }

void ScriptedLircDaemon::fail(const std::string& problem) {
  std::lock_guard<std::mutex> lock(mutex_);
  problems_ += problem + "\n";
}
