#pragma once
// Reading the event lines of a host run with the stand-in IR library.

#include <cstdint>
#include <string>
#include <vector>

// One IR_GetKeyCode call of the stand-in library and the host commands and state queries
// that followed it.
struct KeyTick {
  uint32_t code = 0;
  uint32_t tick = 0;  // GetTickCount when the code was returned (0: not reported)
  std::vector<std::string> commands;
  std::vector<std::string> queries;  // "status-query STATE" lines
};

// The key ticks in order; command and query lines before the first tick are dropped.
std::vector<KeyTick> KeyTicks(const std::vector<std::string>& lines);

// The host's line for a WM_COMMAND.
std::string CommandLine(uint32_t command, int32_t argument);

// The script for ZEDO_FAKE_KEYS: each code with its pause before it (0: none).
struct ScriptedKey {
  uint32_t code;
  uint32_t pauseMs;
};
std::string KeyScript(const std::vector<ScriptedKey>& keys);

// Lines of a run with the stand-in library that are not key ticks, commands, queries, the
// player model's changes or the display's lines.
std::vector<std::string> LifecycleLines(const std::vector<std::string>& lines);
