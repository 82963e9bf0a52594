/*
 * Runs the script's events in order through a small state machine that joins bytes into lines,
 * follows reply blocks and turns the other lines into reports. The unfinished line and the block
 * flag live on between events, so a line cut across several receives still reads as one. Bytes
 * after the last line feed give no report.
 */
#include "fuzz/lirc_stream_model.h"

#include <string_view>

#include "irremote/lirc/lirc_line_buffer.h"

namespace {

constexpr size_t kMostCodeDigits = 16;
constexpr size_t kMostRepeatDigits = 8;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t position = 0;
  while (position < line.size()) {
    while (position < line.size() && isBlank(line[position])) ++position;
    const size_t start = position;
    while (position < line.size() && !isBlank(line[position])) ++position;
    // A line that ends in blanks leaves position == start on the last round; without this test it
    // would gain an empty field and fail the count of four.
    if (position > start) fields.push_back(line.substr(start, position - start));
  }
  return fields;
}

// Both letter cases share one search string, 16 characters apart: 'a' is found at 10 and 'A' at
// 26, and 26 % 16 is 10 again. A repeat count of at most 8 digits fits an unsigned long of 32
// bits.
bool readHex(std::string_view field, size_t mostDigits, unsigned long* value) {
  if (field.empty() || field.size() > mostDigits) return false;
  *value = 0;
  for (const char c : field) {
    const size_t digit = std::string_view("0123456789abcdef0123456789ABCDEF").find(c);
    if (digit == std::string_view::npos) return false;
    *value = *value * 16 + static_cast<unsigned long>(digit % 16);
  }
  return true;
}

std::string_view withoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  return line;
}

class StreamModel {
 public:
  void receive(const ReceiveEvent& event) {
    if (event.kind == ReceiveEvent::kLost) {
      incoming.clear();
      inReplyBlock = false;
    }
    for (const char c : event.bytes) {
      if (c != '\n') {
        incoming += c;
        continue;
      }
      // The length test comes before the block markers are looked at, so an overlong line can
      // neither open nor close a reply block.
      if (incoming.size() <= LIRC_MAX_LINE_LENGTH) readLine(incoming);
      incoming.clear();
    }
  }

  std::vector<ExpectedReport> reports;

 private:
  void readLine(std::string_view line) {
    const std::string_view word = withoutTrailingBlanks(line);
    if (inReplyBlock) {
      inReplyBlock = word != "END";
    } else if (word == "BEGIN") {
      inReplyBlock = true;
    } else {
      readReport(line);
    }
  }

  void readReport(std::string_view line) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    unsigned long code = 0;
    unsigned long repeat = 0;
    // The code must be well formed, but its value is not kept in the report.
    if (fields.size() == 4 && readHex(fields[0], kMostCodeDigits, &code) &&
        readHex(fields[1], kMostRepeatDigits, &repeat)) {
      reports.push_back({std::string(fields[2]), std::string(fields[3]), repeat});
    }
  }

  std::string incoming;
  bool inReplyBlock = false;
};

}  // namespace

std::vector<ExpectedReport> expectedReports(const ReceiveScript& script) {
  StreamModel model;
  for (const ReceiveEvent& event : script.events) model.receive(event);
  return model.reports;
}
