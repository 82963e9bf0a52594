/*
 * Cuts the input into events once, then hands them out one receive at a time, checking each
 * request before it answers. The position in the script is the pair of next and offset; the static
 * receive reaches it through current, so a connection must be alive whenever the reader polls.
 */
#include "fuzz/receive_script.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "irremote/lirc/lirc_line_buffer.h"

namespace {

// Set by the constructor and cleared by the destructor, so connections must follow one another and
// not overlap.
ScriptedConnection* current = nullptr;

// Keeps the rule that a kBytes event is never empty: two control bytes side by side add no event
// between them. An empty one would return 0 and look like a receive that found nothing.
void addBytes(ReceiveScript& script, std::string_view bytes) {
  if (!bytes.empty()) script.events.push_back({ReceiveEvent::kBytes, std::string(bytes)});
}

}  // namespace

ReceiveScript readReceiveScript(const uint8_t* data, size_t size) {
  ReceiveScript script;
  if (size == 0) return script;
  // A first byte of 7 gives index 3, so 64 receives per poll.
  script.receivesPerPoll = kReceivesPerPoll[data[0] % std::size(kReceivesPerPoll)];
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t start = 0;
  for (size_t i = 0; i < stream.size(); ++i) {
    const char c = stream[i];
    if (c != kEndOfReceive && c != kNothingArrived && c != kConnectionLost) continue;
    addBytes(script, stream.substr(start, i - start));
    start = i + 1;
    if (c == kNothingArrived) script.events.push_back({ReceiveEvent::kNothing, {}});
    if (c == kConnectionLost) script.events.push_back({ReceiveEvent::kLost, {}});
  }
  addBytes(script, stream.substr(start));
  return script;
}

ScriptedConnection::ScriptedConnection(const ReceiveScript& script, const char* lineBuffer)
    : script(script), lineBuffer(lineBuffer) {
  current = this;
}

ScriptedConnection::~ScriptedConnection() { current = nullptr; }

int ScriptedConnection::receive(char* destination, unsigned capacity) {
  return current->receiveNext(destination, capacity);
}

void ScriptedConnection::checkReceive(const char* destination, unsigned capacity) {
  // Keeps the first fault; later ones may only be its consequences.
  if (!firstFault.empty()) return;
  if (++receivesThisPoll > script.receivesPerPoll) {
    firstFault = "more than " + std::to_string(script.receivesPerPoll) + " receives in a poll";
  } else if (capacity < LIRC_BUFFER_SIZE - LIRC_MAX_LINE_LENGTH) {
    // The addresses are compared as integers because the destination may lie outside the buffer.
    // The room offered must reach exactly to the buffer's end.
    firstFault = "a receive into " + std::to_string(capacity) + " bytes";
  } else if (reinterpret_cast<uintptr_t>(destination) + capacity !=
             reinterpret_cast<uintptr_t>(lineBuffer) + LIRC_BUFFER_SIZE) {
    firstFault = "a receive outside the free end of the line buffer";
  }
}

int ScriptedConnection::receiveNext(char* destination, unsigned capacity) {
  checkReceive(destination, capacity);
  if (played()) return 0;
  const ReceiveEvent& event = script.events[next];
  if (event.kind != ReceiveEvent::kBytes) {
    ++next;
    return event.kind == ReceiveEvent::kLost ? -1 : 0;
  }
  // Ten bytes taken with a capacity of 4 come out as 4, 4 and 2; next moves on only after the last
  // of them.
  const size_t count = std::min<size_t>(capacity, event.bytes.size() - offset);
  std::memcpy(destination, event.bytes.data() + offset, count);
  offset += count;
  if (offset == event.bytes.size()) {
    ++next;
    offset = 0;
  }
  return static_cast<int>(count);
}
