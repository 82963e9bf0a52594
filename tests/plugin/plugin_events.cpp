// Parsing the "key CODE", "at TICK", "command W L NAME" and "status-query STATE" lines.
#include "tests/plugin/plugin_events.h"

#include <cstdio>
#include <map>

namespace {

// compare() limits the count to what text holds, so a text shorter than prefix just compares
// unequal and an empty line is no special case.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The map is built on the first call and lives until the program ends, so the returned reference
// stays valid. A code that is not listed here comes out of CommandLine as "unknown".
const std::map<uint32_t, std::string>& CommandNames() {
  static const std::map<uint32_t, std::string> names = {
      {40044, "previous"},
      {40045, "play"},
      {40046, "pause"},
      {40047, "stop"},
      {40048, "next"},
      {40058, "volume-up"},
      {40059, "volume-down"},
      {40060, "forward"},
      {40061, "rewind"},
      {40192, "visualization"},
      {40337, "video-full-size"},
      {40383, "visualization-step"},
      {40147, "fade-stop"},
      {40154, "start-of-list"},
      {40157, "stop-after-current"},
      {40158, "end-of-list"},
  };
  return names;
}

}  // namespace

// Each "key" line opens a new entry and the lines after it attach to the newest one: "key 2037",
// "at 500", "command 40045 0 play" give one entry with tick 500 and one command.
std::vector<KeyTick> KeyTicks(const std::vector<std::string>& lines) {
  std::vector<KeyTick> ticks;
  for (const std::string& line : lines) {
    unsigned long value = 0;
    // A result of 1 means that both the literal and a number matched; a "key" line without a
    // number falls through and adds nothing.
    if (std::sscanf(line.c_str(), "key %lu", &value) == 1) {
      ticks.push_back({static_cast<uint32_t>(value), 0, {}, {}});
    } else if (std::sscanf(line.c_str(), "at %lu", &value) == 1 && !ticks.empty()) {
      ticks.back().tick = static_cast<uint32_t>(value);
    } else if (StartsWith(line, "command ") && !ticks.empty()) {
      // The line is kept whole, so a test can compare it with the text CommandLine builds.
      ticks.back().commands.push_back(line);
    } else if (StartsWith(line, "status-query ") && !ticks.empty()) {
      ticks.back().queries.push_back(line);
    }
  }
  return ticks;
}

std::string CommandLine(uint32_t command, int32_t argument) {
  const auto found = CommandNames().find(command);
  const std::string name = found != CommandNames().end() ? found->second : "unknown";
  // CommandLine(40045, 0) gives "command 40045 0 play"; a negative argument keeps its sign.
  return "command " + std::to_string(command) + " " + std::to_string(argument) + " " + name;
}

std::string KeyScript(const std::vector<ScriptedKey>& keys) {
  std::string script;
  for (const ScriptedKey& key : keys) {
    if (!script.empty()) script += ",";
    script += std::to_string(key.code);
    // Codes 2037 without a pause and 2038 with 50 give "2037,2038@50".
    if (key.pauseMs > 0) script += "@" + std::to_string(key.pauseMs);
  }
  return script;
}

// Filters by prefix and keeps the order of the rest: "init", "key 2037", "quit" leaves "init" and
// "quit". The prefixes end in a space, so a longer first word such as "keys" is kept.
std::vector<std::string> LifecycleLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    // The player model's changes and the display's lines follow from the keys too.
    const bool keyEvent = StartsWith(line, "key ") || StartsWith(line, "at ") ||
                          StartsWith(line, "command ") || StartsWith(line, "status-query ") ||
                          StartsWith(line, "player ") || StartsWith(line, "osd ");
    if (!keyEvent) kept.push_back(line);
  }
  return kept;
}
