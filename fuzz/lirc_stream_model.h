#pragma once
// The reports that a script of the daemon's line stream must give, worked out here apart from
// the reader: lines end at a line feed, and one of more than LIRC_MAX_LINE_LENGTH bytes is
// dropped whole; a lost connection drops the line that was coming in and ends a reply block;
// a block runs from a line "BEGIN" to a line "END" (trailing blanks aside), and its lines give
// no report; a report is "<code> <repeat> <button> <remote>" between blanks, with 1 to 16
// hexadecimal digits of code and 1 to 8 of repeat count.

#include <string>
#include <vector>

#include "fuzz/receive_script.h"

struct ExpectedReport {
  std::string button;
  std::string remote;
  unsigned long repeat = 0;

  bool operator==(const ExpectedReport&) const = default;
};

std::vector<ExpectedReport> expectedReports(const ReceiveScript& script);
