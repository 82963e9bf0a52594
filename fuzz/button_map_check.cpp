#include "fuzz/button_map_check.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/config_value_model.h"
#include "fuzz/lircrc_line_model.h"
#include "fuzz/lookup_model.h"
#include "fuzz/text_values.h"
#include "irremote/map/button_functions.h"
#include "irremote/map/button_lookup.h"
#include "irremote/map/button_map_parser.h"

namespace {

using Fault = std::string;  // empty when a check passes

// The messages that end the reading early, as they follow "FILE:LINE: ".
constexpr std::string_view kLineTooLong =
    "line longer than 255 characters; the rest of the file is ignored";
constexpr std::string_view kFileTooLarge =
    "file larger than 65536 bytes; the rest of the file is ignored";
constexpr std::string_view kTooManyEntries =
    "more than 256 entries; the rest of the file is ignored";
// The longest message text, with its terminator.
constexpr size_t kMessageSize = 512;

void collectMessage(void* context, ButtonMapMessageKind kind, const char* message) {
  auto* outcome = static_cast<ButtonMapOutcome*>(context);
  outcome->messages.push_back(message);
  outcome->notes += kind == BUTTON_MAP_NOTE;
}

bool holdsBlankOrLineFeed(std::string_view name) {
  return name.find_first_of(" \t\r\n") != std::string_view::npos;
}

bool insideNameSpace(const ButtonMap& map, const char* name) {
  const auto address = reinterpret_cast<uintptr_t>(name);
  const auto names = reinterpret_cast<uintptr_t>(map.names);
  return address >= names && address < names + map.namesUsed;
}

// A name kept in the map: a terminated text of the used name space.
Fault checkNameStorage(const ButtonMap& map, const char* name, const std::string& what) {
  if (!insideNameSpace(map, name)) return what + " lies outside the map's name space";
  const size_t room = static_cast<size_t>(map.names + map.namesUsed - name);
  if (std::memchr(name, '\0', room) == nullptr) return what + " runs past the used name space";
  return "";
}

// A name kept in the name space, or the built-in "*" for any.
Fault checkNameOrAny(const ButtonMap& map, const char* name, const std::string& what) {
  if (insideNameSpace(map, name)) return checkNameStorage(map, name, what);
  if (std::strcmp(name, BUTTON_MAP_ANY) != 0)
    return what + " is neither in the name space nor \"*\"";
  return "";
}

// Where each binding's names are kept: in the name space, or the built-in "*" for any remote
// (or for any button of a remote that a "#!gen_zedo ignore-remote" line leaves alone).
Fault checkStorage(const ButtonMap& map) {
  if (map.count > BUTTON_MAP_MAX_ENTRIES) return "count " + std::to_string(map.count);
  if (map.namesUsed > BUTTON_MAP_NAME_SPACE) return "names use " + std::to_string(map.namesUsed);
  for (unsigned i = 0; i < map.count; ++i) {
    const ButtonBinding& binding = map.bindings[i];
    const std::string what = "binding " + std::to_string(i);
    Fault fault = checkNameOrAny(map, binding.button, what + "'s button");
    if (fault.empty()) fault = checkNameOrAny(map, binding.remote, what + "'s remote");
    if (!fault.empty()) return fault;
  }
  return "";
}

// A name is a whole value of the text, without blanks.
Fault checkName(std::string_view name, const TextValues& values, const std::string& what) {
  if (name.empty()) return what + " is empty";
  if (holdsBlankOrLineFeed(name)) return what + " '" + std::string(name) + "' holds a blank";
  if (!values.holds(name)) return what + " '" + std::string(name) + "' is not a value of the text";
  return "";
}

// A function's key code: a number that no function has would bind a button to nothing.
Fault checkKeyCode(const ButtonBinding& binding, const std::string& what) {
  MessageText function;
  MessageClear(&function);
  if (AppendButtonFunction(&function, binding.keyCode, binding.argument)) return "";
  return what + " has key code " + std::to_string(binding.keyCode) + ", which no function has";
}

// Whether the line that starts there begins with word (ASCII case aside, blanks before it
// aside), followed by the end of the text or one of the characters in after.
bool lineStartsWith(std::string_view text, size_t start, std::string_view word,
                    std::string_view after) {
  const size_t at = text.find_first_not_of(" \t\r", start);
  if (at == std::string_view::npos || !sameNameIgnoringCase(text.substr(at, word.size()), word)) {
    return false;
  }
  return at + word.size() == text.size() || after.find(text[at + word.size()]) != after.npos;
}

// A "begin" line (a comment after it aside) or a "#!gen_zedo" line.
bool isEntryLine(std::string_view text, size_t start) {
  return lineStartsWith(text, start, "begin", " \t\r\n#") ||
         lineStartsWith(text, start, "#!gen_zedo", " \t\r\n");
}

// Each binding's line is the "begin" or "#!gen_zedo" line of its entry, after the previous
// binding's.
Fault checkBindingLines(const ButtonMap& map, std::string_view text, const LircrcLines& lines) {
  unsigned previous = 0;
  for (unsigned i = 0; i < map.count; ++i) {
    const unsigned line = map.bindings[i].line;
    if (line <= previous || line > lines.count || !isEntryLine(text, lines.starts[line - 1])) {
      return "binding " + std::to_string(i) + " has line " + std::to_string(line);
    }
    previous = line;
  }
  return "";
}

Fault checkBindings(const ButtonMap& map, const TextValues& values) {
  for (unsigned i = 0; i < map.count; ++i) {
    const ButtonBinding& binding = map.bindings[i];
    const std::string what = "binding " + std::to_string(i);
    Fault fault;
    if (insideNameSpace(map, binding.button)) {
      fault = checkName(binding.button, values, what + "'s button");
    }
    if (fault.empty() && insideNameSpace(map, binding.remote)) {
      fault = checkName(binding.remote, values, what + "'s remote");
    }
    if (fault.empty()) fault = checkKeyCode(binding, what);
    if (!fault.empty()) return fault;
  }
  return "";
}

// Each binding of a block has the key code and the number that the model reads from the block's
// config value.
Fault checkConfigValues(const ButtonMap& map, std::string_view text, const LircrcLines& lines) {
  for (unsigned i = 0; i < map.count; ++i) {
    const ButtonBinding& binding = map.bindings[i];
    if (lineStartsWith(text, lines.starts[binding.line - 1], "#!gen_zedo", " \t\r\n")) continue;
    const std::optional<ConfigBinding> expected = configBindingOf(text, lines, binding.line);
    const std::string given =
        std::to_string(binding.keyCode) + " " + std::to_string(binding.argument);
    if (!expected) return "binding " + std::to_string(i) + " (" + given + ") has no config value";
    if (expected->keyCode != binding.keyCode || expected->argument != binding.argument) {
      return "binding " + std::to_string(i) + " is " + given + ", its config value " +
             std::to_string(expected->keyCode) + " " + std::to_string(expected->argument);
    }
  }
  return "";
}

const ButtonBinding* lookUp(const ButtonMap& map, std::string_view remote,
                            std::string_view button) {
  const ButtonTable table{map.bindings, map.count};
  return FindButtonBinding(table, remote.data(), static_cast<unsigned>(remote.size()),
                           button.data(), static_cast<unsigned>(button.size()), 0);
}

// A press of each binding's button on its remote finds it or an earlier binding; for a binding
// of one remote, a press on another remote finds only a binding for that remote or for any.
Fault checkLookups(const ButtonMap& map) {
  for (unsigned i = 0; i < map.count; ++i) {
    const ButtonBinding& binding = map.bindings[i];
    const ButtonBinding* found = lookUp(map, binding.remote, binding.button);
    if (found == nullptr || found < map.bindings || found > &binding) {
      return "binding " + std::to_string(i) + " is not found by its own names";
    }
    if (std::strcmp(binding.remote, BUTTON_MAP_ANY) == 0) continue;
    const std::string otherRemote = std::string(binding.remote) + "~";
    found = lookUp(map, otherRemote, binding.button);
    if (found != nullptr && (!nameLetsThrough(found->remote, otherRemote) ||
                             !nameLetsThrough(found->button, binding.button))) {
      return "a press of '" + std::string(binding.button) + "' on remote '" + otherRemote +
             "' finds the binding of '" + found->button + "' on '" + found->remote + "'";
    }
  }
  return "";
}

struct Message {
  unsigned long line = 0;
  std::string_view text;  // after "FILE:LINE: "
};

// Reads "FILE:LINE: text" of the checked file; false for anything else.
bool readMessage(std::string_view message, Message* read) {
  const std::string prefix = std::string(kCheckedLircrcName) + ":";
  if (message.substr(0, prefix.size()) != prefix) return false;
  size_t position = prefix.size();
  const size_t digitsStart = position;
  while (position < message.size() && message[position] >= '0' && message[position] <= '9') {
    read->line = read->line * 10 + static_cast<unsigned long>(message[position] - '0');
    if (++position - digitsStart > 9) return false;
  }
  const size_t digits = position - digitsStart;
  if (digits == 0 || (digits > 1 && message[digitsStart] == '0')) return false;
  if (message.substr(position, 2) != ": " || message.size() == position + 2) return false;
  read->text = message.substr(position + 2);
  return true;
}

bool printableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

Fault readMessages(const ButtonMapOutcome& outcome, const LircrcLines& lines,
                   std::vector<Message>* messages) {
  for (const std::string& text : outcome.messages) {
    Message message;
    if (!readMessage(text, &message)) return "not FILE:LINE: message: '" + text + "'";
    if (!printableAscii(text)) return "not printable ASCII: '" + text + "'";
    if (text.size() >= kMessageSize) return "longer than a message: '" + text + "'";
    if (message.line > lines.count) {
      return "a line past the text's " + std::to_string(lines.count) + ": '" + text + "'";
    }
    messages->push_back(message);
  }
  return "";
}

// Line 0 ("no usable gen_zedo entry") comes last, exactly when no binding was read.
Fault checkFileMessage(const std::vector<Message>& messages, unsigned count) {
  for (size_t i = 0; i + 1 < messages.size(); ++i) {
    if (messages[i].line == 0) return "a message of line 0 before others";
  }
  const bool fileMessage = !messages.empty() && messages.back().line == 0;
  if (fileMessage != (count == 0)) {
    return std::to_string(count) + " bindings, and the last message " +
           (fileMessage ? "is" : "is not") + " of line 0";
  }
  return "";
}

bool endsReading(const Message& message) {
  return message.text == kLineTooLong || message.text == kFileTooLarge ||
         message.text == kTooManyEntries;
}

// The line at which a message ends the reading: the first one that is too long, else the
// one across the size limit, or an earlier one when the entries ran out.
Fault checkEndOfReadingAt(const Message& stop, const LircrcLines& lines, unsigned count) {
  const std::string where = "'" + std::string(stop.text) + "' at line " + std::to_string(stop.line);
  if (stop.text == kLineTooLong) {
    if (stop.line == lines.firstLongLine) return "";
    return where + ", not at " + std::to_string(lines.firstLongLine);
  }
  if (stop.text == kFileTooLarge) {
    if (lines.firstLongLine == 0 && stop.line == lines.lineAcrossSizeLimit) return "";
    return where + ", not at " + std::to_string(lines.lineAcrossSizeLimit);
  }
  const bool limitBefore =
      (lines.firstLongLine != 0 && lines.firstLongLine <= stop.line) ||
      (lines.lineAcrossSizeLimit != 0 && lines.lineAcrossSizeLimit <= stop.line);
  if (count == BUTTON_MAP_MAX_ENTRIES && !limitBefore) return "";
  return where + " with " + std::to_string(count) + " bindings";
}

// A text with a line too long or past the size limit gets one message that ends the reading;
// only line 0's may follow it.
Fault checkEndOfReading(const std::vector<Message>& messages, const LircrcLines& lines,
                        unsigned count) {
  size_t end = messages.size();
  for (size_t i = 0; i < messages.size(); ++i) {
    if (!endsReading(messages[i])) continue;
    if (end != messages.size()) return "two messages end the reading";
    end = i;
  }
  if (end == messages.size()) {
    if (lines.firstLongLine != 0 || lines.lineAcrossSizeLimit != 0) {
      return "the reading reaches a limit, and no message says so";
    }
    return "";
  }
  if (end + 1 < messages.size() && messages[end + 1].line != 0) return "a message after the end";
  return checkEndOfReadingAt(messages[end], lines, count);
}

Fault checkMessages(const ButtonMapOutcome& outcome, const LircrcLines& lines) {
  if (outcome.problems + outcome.notes != outcome.messages.size()) {
    return std::to_string(outcome.problems) + " problems, " + std::to_string(outcome.notes) +
           " notes and " + std::to_string(outcome.messages.size()) + " messages";
  }
  // At most one for each line, one more for the block that the text leaves open, and line 0.
  if (outcome.messages.size() > lines.count + 2) return "more messages than lines";
  std::vector<Message> messages;
  Fault fault = readMessages(outcome, lines, &messages);
  if (fault.empty()) fault = checkFileMessage(messages, outcome.map->count);
  if (fault.empty()) fault = checkEndOfReading(messages, lines, outcome.map->count);
  return fault;
}

Fault checkOutcome(const ButtonMapOutcome& outcome, std::string_view text, const TextValues& values,
                   const LircrcLines& lines) {
  Fault fault = checkStorage(*outcome.map);
  if (fault.empty()) fault = checkBindings(*outcome.map, values);
  if (fault.empty()) fault = checkBindingLines(*outcome.map, text, lines);
  if (fault.empty()) fault = checkConfigValues(*outcome.map, text, lines);
  if (fault.empty()) fault = checkLookups(*outcome.map);
  if (fault.empty()) fault = checkMessages(outcome, lines);
  return fault;
}

bool sameBinding(const ButtonBinding& a, const ButtonBinding& b) {
  return std::strcmp(a.remote, b.remote) == 0 && std::strcmp(a.button, b.button) == 0 &&
         a.keyCode == b.keyCode && a.argument == b.argument && a.repeat == b.repeat &&
         a.delay == b.delay && a.line == b.line;
}

Fault compareOutcomes(const ButtonMapOutcome& cleared, const ButtonMapOutcome& filled) {
  if (cleared.messages != filled.messages) return "other messages into a map full of bytes";
  if (cleared.map->count != filled.map->count) return "another count into a map full of bytes";
  if (cleared.map->ownEntriesOnly != filled.map->ownEntriesOnly) {
    return "another choice of the built-in buttons into a map full of bytes";
  }
  for (unsigned i = 0; i < cleared.map->count; ++i) {
    if (!sameBinding(cleared.map->bindings[i], filled.map->bindings[i])) {
      return "another binding " + std::to_string(i) + " into a map full of bytes";
    }
  }
  return "";
}

}  // namespace

ButtonMapOutcome parseButtonMapText(const uint8_t* data, size_t size, uint8_t fill) {
  const std::unique_ptr<char[]> text(new char[size]);
  if (size > 0) std::memcpy(text.get(), data, size);
  ButtonMapOutcome outcome;
  outcome.map.reset(new ButtonMap);
  std::memset(static_cast<void*>(outcome.map.get()), fill, sizeof(ButtonMap));
  outcome.problems = ParseButtonMap(kCheckedLircrcName, text.get(), static_cast<unsigned>(size),
                                    outcome.map.get(), collectMessage, &outcome);
  return outcome;
}

std::string checkButtonMapText(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TextValues values(text);
  const LircrcLines lines = lircrcLinesOf(data, size);
  const ButtonMapOutcome cleared = parseButtonMapText(data, size, 0x00);
  const ButtonMapOutcome filled = parseButtonMapText(data, size, 0xA5);
  Fault fault = checkOutcome(cleared, text, values, lines);
  if (fault.empty()) fault = checkStorage(*filled.map);
  if (fault.empty()) fault = compareOutcomes(cleared, filled);
  return fault;
}
