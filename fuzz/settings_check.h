#pragma once
// Reading settings.ini from hostile text as the plugin does, with the checks that every
// outcome must pass. Shared by the fuzzer and the regression tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "irremote/settings/settings_parser.h"

// The file name that the messages of a checked text start with.
inline constexpr char kCheckedSettingsName[] = "fuzz.ini";

struct SettingsOutcome {
  Settings settings;
  std::vector<std::string> messages;
  unsigned problems = 0;
};

// ParseSettings on a copy of the text of exactly its size (so that the address sanitizer sees
// any read past it).
SettingsOutcome parseSettingsText(const uint8_t* data, size_t size);

// Parses the text and checks: one message per problem, each "FILE:LINE: message" in printable
// ASCII, the lines in increasing order within the text's lines (line 0 only alone, for a UTF-16
// file); the settings within their ranges, an address a host without blanks and a port; and,
// unless the file is UTF-16 or past the size limit, that the text with each reported line
// replaced by a comment reads into the same settings with no problem but its unknown sections.
// Returns an empty text, or a description of the first fault.
std::string checkSettingsText(const uint8_t* data, size_t size);
