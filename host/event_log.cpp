// Unbuffered event lines, so that they interleave correctly with other writers.
#include "host/event_log.h"

#include <windows.h>

// Events leave in a single WriteFile call each, the line feed already appended, and WriteTextLines
// splits longer text into such events with its inner CR and LF escaped.
void WriteEvent(const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

std::string EscapeLineBreaks(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void WriteTextLines(const std::string& prefix, const std::string& text) {
  size_t start = 0;
  // Each search starts after the last CR LF found: "a\r\nb" gives "PREFIX a", then "PREFIX-tail
  // b", and empty text writes nothing.
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    WriteEvent(prefix + " " + EscapeLineBreaks(text.substr(start, end - start)));
    start = end + 2;
  }
  if (start < text.size()) WriteEvent(prefix + "-tail " + EscapeLineBreaks(text.substr(start)));
}
