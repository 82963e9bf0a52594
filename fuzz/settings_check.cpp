// Reading settings.ini from hostile text, and the checks of its outcome.
#include "fuzz/settings_check.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "irremote/map/map_text_encoding.h"

namespace {

// The context is the SettingsOutcome that parseSettingsText is filling; the text is copied into a
// string, so the library's pointer is not kept.
void keepMessage(void* context, const char* message) {
  static_cast<SettingsOutcome*>(context)->messages.push_back(message);
}

// An upper bound for line numbers: a text that ends in a line feed counts the empty line after it,
// so "a\n" has 2.
size_t lineCount(const uint8_t* data, size_t size) {
  return static_cast<size_t>(std::count(data, data + size, '\n')) + 1;
}

// The line number of a message, or -1 when it does not start with "FILE:LINE: ".
long messageLine(const std::string& message) {
  const std::string prefix = std::string(kCheckedSettingsName) + ":";
  if (message.compare(0, prefix.size(), prefix) != 0) return -1;
  size_t end = prefix.size();
  long line = 0;
  // At most 9 digits are read, which keeps the number within a 32-bit long. A tenth digit is then
  // found where ": " must stand, and the result is -1.
  while (end < message.size() && end - prefix.size() < 9 && message[end] >= '0' &&
         message[end] <= '9') {
    line = line * 10 + (message[end++] - '0');
  }
  if (end == prefix.size() || message.compare(end, 2, ": ") != 0) return -1;
  return line;
}

std::string checkMessages(const SettingsOutcome& outcome, size_t lines) {
  if (outcome.problems != outcome.messages.size()) return "problem count and messages differ";
  long previous = -1;
  for (const std::string& message : outcome.messages) {
    for (const char c : message) {
      if (c < ' ' || c > '~') return "a message with a character outside printable ASCII";
    }
    const long line = messageLine(message);
    if (line < 0) return "a message without FILE:LINE: " + message;
    if (line <= previous) return "messages out of line order: " + message;
    if (line > static_cast<long>(lines)) return "a message past the last line: " + message;
    if (line == 0 && outcome.messages.size() != 1) return "line 0 beside other messages";
    previous = line;
  }
  return "";
}

std::string checkSettings(const Settings& settings) {
  const IrDisplaySettings& display = settings.display;
  if (display.show > 1) return "show is neither 0 nor 1";
  if (display.position > IR_DISPLAY_CENTRE) return "position out of range";
  if (display.milliseconds < SETTINGS_MIN_MILLISECONDS ||
      display.milliseconds > SETTINGS_MAX_MILLISECONDS) {
    return "milliseconds out of range";
  }
  // Without an address, the host and port are not looked at.
  if (!settings.hasAddress) return "";
  // The bounded length equals LIRC_HOST_SIZE when there is no terminator, so the search stays
  // inside the array.
  const size_t hostLength = strnlen(settings.address.host, LIRC_HOST_SIZE);
  if (hostLength == 0 || hostLength == LIRC_HOST_SIZE) return "an empty or unterminated host";
  for (size_t i = 0; i < hostLength; ++i) {
    // The cast keeps bytes from 128 up from being negative where char is signed, which would make
    // them count as blanks. Control characters are refused along with the space.
    if (static_cast<unsigned char>(settings.address.host[i]) <= ' ') return "a blank in the host";
  }
  if (settings.address.port == 0) return "port 0";
  return "";
}

// Addresses are compared only when both settings have one. The hosts must be terminated, since
// strcmp reads up to the NUL.
bool sameSettings(const Settings& a, const Settings& b) {
  if (a.display.show != b.display.show || a.display.position != b.display.position ||
      a.display.milliseconds != b.display.milliseconds || a.hasAddress != b.hasAddress) {
    return false;
  }
  return !a.hasAddress ||
         (a.address.port == b.address.port && std::strcmp(a.address.host, b.address.host) == 0);
}

// The text with each line whose number is in lines replaced by ";".
std::string withLinesCommented(const uint8_t* data, size_t size, const std::vector<long>& lines) {
  std::string text;
  long line = 1;
  size_t start = 0;
  // The equal case visits the empty line after a final line feed, which has a number of its own.
  while (start <= size) {
    const uint8_t* newline =
        static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
    const size_t end = newline != nullptr ? static_cast<size_t>(newline - data) : size;
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) {
      text += ";";
    } else {
      text.append(reinterpret_cast<const char*>(data) + start, end - start);
    }
    if (newline == nullptr) break;
    text += '\n';
    start = end + 1;
    ++line;
  }
  return text;
}

bool isWholeFileMessage(const std::string& message) {
  return message.find("the file is") != std::string::npos;
}

// Comments out each line that drew a message and parses again: a bad line must have had no effect,
// so the settings stay the same. Lines with an unknown section are left in, because without such a
// heading the lines under it would fall to the section above; their messages must come back
// unchanged, line numbers included.
std::string checkWithoutBadLines(const uint8_t* data, size_t size, const SettingsOutcome& outcome) {
  std::vector<long> skipped;
  std::vector<std::string> sections;
  for (const std::string& message : outcome.messages) {
    // A complaint about the file as a whole points to no line that could be taken out.
    if (isWholeFileMessage(message)) return "";
    if (message.find(": unknown section '") != std::string::npos) {
      sections.push_back(message);
    } else {
      skipped.push_back(messageLine(message));
    }
  }
  const std::string text = withLinesCommented(data, size, skipped);
  const SettingsOutcome again =
      parseSettingsText(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (again.messages != sections) {
    return "without its bad lines, the text still has problems: " +
           (again.messages.empty() ? std::string("(none)") : again.messages.front());
  }
  if (!sameSettings(again.settings, outcome.settings)) {
    return "without its bad lines, the text gives other settings";
  }
  return "";
}

}  // namespace

SettingsOutcome parseSettingsText(const uint8_t* data, size_t size) {
  SettingsOutcome outcome;
  // The copy has the text's exact size, so for a text within SETTINGS_READ_SIZE a memory checker
  // can notice a read past its end. An empty text still gets a block of one byte.
  const std::unique_ptr<uint8_t[]> copy(new uint8_t[std::max<size_t>(size, 1)]);
  if (size > 0) std::memcpy(copy.get(), data, size);
  // Longer input is cut, so the parser gets at most SETTINGS_READ_SIZE bytes.
  const size_t length = std::min<size_t>(size, SETTINGS_READ_SIZE);
  outcome.problems = ParseSettings(kCheckedSettingsName, copy.get(), static_cast<unsigned>(length),
                                   &outcome.settings, keepMessage, &outcome);
  return outcome;
}

std::string checkSettingsText(const uint8_t* data, size_t size) {
  const SettingsOutcome outcome = parseSettingsText(data, size);
  // Counts bytes, also in UTF-16, where other characters may contain the byte 0x0A. The bound can
  // then be too high but not too low.
  std::string fault = checkMessages(outcome, lineCount(data, size));
  if (fault.empty()) fault = checkSettings(outcome.settings);
  // UTF-16 with its mark reads as its UTF-8 does; the lines are checked in that.
  MapText text;
  const unsigned length = static_cast<unsigned>(std::min<size_t>(size, SETTINGS_READ_SIZE));
  // With a fault already found, ReadMapText is not called, so this return has nothing to free.
  // Text that it refuses has no lines to try again.
  if (!fault.empty() || !ReadMapText(data, length, SETTINGS_MAX_FILE_SIZE + 4, &text)) return fault;
  if (text.encoding == MAP_TEXT_UTF8) {
    fault = checkWithoutBadLines(data, size, outcome);
  } else {
    const std::string utf8(text.text, text.length);
    // A NUL character made UTF-8 is a NUL byte, which makes the library take that text for
    // UTF-16: only text without one reads the same.
    if (utf8.find('\0') != std::string::npos) {
      FreeMapText(&text);
      return fault;
    }
    // Both encodings must give the same messages with the same line numbers as well as the same
    // settings; only then are the bad lines tried on the UTF-8.
    const SettingsOutcome again =
        parseSettingsText(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
    if (again.messages != outcome.messages || !sameSettings(again.settings, outcome.settings)) {
      fault = "UTF-16 reads otherwise than its UTF-8";
    } else {
      fault =
          checkWithoutBadLines(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), outcome);
    }
  }
  FreeMapText(&text);
  return fault;
}
