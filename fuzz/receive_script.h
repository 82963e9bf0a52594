#pragma once
// What a LIRC daemon's connection gives at each receive, read from a fuzzer input: its first
// byte chooses how many receives a poll allows (kReceivesPerPoll[byte % 4]); the rest is what
// the daemon sends, where three control bytes stand for the connection's events. Bytes up to
// kEndOfReceive arrive together (a receive takes at most its capacity of them, the next one
// the rest); kNothingArrived is a receive that finds nothing, kConnectionLost one that finds
// the connection lost.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr unsigned kReceivesPerPoll[] = {1, 2, 3, 64};
inline constexpr char kEndOfReceive = '\x01';
inline constexpr char kNothingArrived = '\x02';
inline constexpr char kConnectionLost = '\x03';

struct ReceiveEvent {
  enum Kind { kBytes, kNothing, kLost };
  Kind kind = kBytes;
  std::string bytes;  // for kBytes: never empty
};

struct ReceiveScript {
  unsigned receivesPerPoll = 1;
  std::vector<ReceiveEvent> events;
};

ReceiveScript readReceiveScript(const uint8_t* data, size_t size);

// Plays a script to LircReadPress through receive() (the reader's receive function has no
// context: one connection at a time is current) and checks what the reader asks of it: at
// most the receives that a poll allows, each into the free end of the reader's line buffer
// with at least the room that the buffer promises.
class ScriptedConnection {
 public:
  ScriptedConnection(const ReceiveScript& script, const char* lineBuffer);
  ~ScriptedConnection();
  ScriptedConnection(const ScriptedConnection&) = delete;
  ScriptedConnection& operator=(const ScriptedConnection&) = delete;

  static int receive(char* destination, unsigned capacity);

  // A new poll: its receives are counted from 0.
  void startPoll() { receivesThisPoll = 0; }
  bool played() const { return next == script.events.size(); }
  const std::string& fault() const { return firstFault; }

 private:
  int receiveNext(char* destination, unsigned capacity);
  void checkReceive(const char* destination, unsigned capacity);

  const ReceiveScript& script;
  const char* lineBuffer;
  size_t next = 0;
  size_t offset = 0;  // bytes of events[next] already received
  unsigned receivesThisPoll = 0;
  std::string firstFault;
};
