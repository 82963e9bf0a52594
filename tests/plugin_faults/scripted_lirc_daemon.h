#pragma once
// A LIRC daemon stand-in on a loopback port that plays a script on its own thread: it takes
// the plugin's connection, sends bytes, drops the connection, goes away and comes back on the
// same port, and holds the connection open until the test is done with the host.

// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DaemonStep {
  enum class Kind {
    kAccept,             // wait up to ms for the client, then serve it
    kAcceptEveryClient,  // serve each new client (dropping the one before) until finished
    kSend,               // send bytes (cut short when the client goes away)
    kPause,              // wait ms
    kDropClient,         // close the client's connection
    kStopListening,      // refuse connections from now on
    kListenAgain,        // listen again on the same port
    kHold,               // keep everything as it is until finished
  };
  Kind kind;
  std::string bytes;
  DWORD ms = 0;
};

namespace daemon_steps {

// Long enough for wine to start the host and the plugin to connect.
constexpr DWORD kFirstClientLimitMs = 60000;

DaemonStep Accept(DWORD limitMs = kFirstClientLimitMs);
DaemonStep AcceptEveryClient();
DaemonStep Send(std::string bytes);
DaemonStep Pause(DWORD ms);
DaemonStep DropClient();
DaemonStep StopListening();
DaemonStep ListenAgain();
DaemonStep Hold();

}  // namespace daemon_steps

class ScriptedLircDaemon {
 public:
  // Listens on a free loopback port.
  ScriptedLircDaemon();
  ~ScriptedLircDaemon();
  ScriptedLircDaemon(const ScriptedLircDaemon&) = delete;
  ScriptedLircDaemon& operator=(const ScriptedLircDaemon&) = delete;

  // The value for ZEDO_LIRC.
  std::string address() const;
  bool listening() const { return listener_ != INVALID_SOCKET; }

  void play(std::vector<DaemonStep> script);
  // Ends a held or accepting script and waits for it. Returns what went wrong, or empty.
  std::string finish();
  // Clients accepted so far.
  int clientsAccepted() const;

 private:
  void run(const std::vector<DaemonStep>& script);
  bool listen();
  bool accept(DWORD limitMs);
  void acceptEveryClient();
  void send(const std::string& bytes);
  void dropClient();
  void stopListening();
  void fail(const std::string& problem);

  uint16_t port_ = 0;
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET client_ = INVALID_SOCKET;
  HANDLE finished_;
  std::thread player_;
  mutable std::mutex mutex_;
  std::string problems_;
  int clientsAccepted_ = 0;
};
