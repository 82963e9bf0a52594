#pragma once
// Reading a button map from hostile text as the plugin does, with the checks that every
// outcome must pass. Shared by the fuzzer and the regression tests.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "irremote/map/button_map.h"

// The file name that the messages of a checked text start with.
inline constexpr char kCheckedLircrcName[] = "fuzz.lircrc";

struct ButtonMapOutcome {
  std::unique_ptr<ButtonMap> map;
  // Problems and notes, in their order.
  std::vector<std::string> messages;
  unsigned problems = 0;
  unsigned notes = 0;
};

// ParseButtonMap on a copy of the text of exactly its size (so that the address sanitizer
// sees any read past it), into a map whose bytes are all `fill` beforehand.
ButtonMapOutcome parseButtonMapText(const uint8_t* data, size_t size, uint8_t fill);

// Parses the text twice, into a cleared map and into one full of other bytes, and checks: the
// same outcome both times; at most BUTTON_MAP_MAX_ENTRIES bindings whose names are terminated
// texts of the map's name space (or the built-in "*" for any remote), each a whole value of
// the text (text_values.h), not empty and without blanks; each binding's line the "begin"
// (or "#!gen_zedo" line) of its entry, in file order; key codes of a function; a lookup
// finds each binding (or an earlier one) by its own names, and never a binding whose names differ
// from the ones asked for; one message per problem, each "FILE:LINE: message" in printable ASCII
// with a line of the text, line 0 only for the last one when no entry was usable; the reading stops
// at the first line that is too long, or else at the size limit, as the lines of the text give them
// (lircrc_line_model.h). Returns an empty text, or a description of the first fault.
std::string checkButtonMapText(const uint8_t* data, size_t size);
