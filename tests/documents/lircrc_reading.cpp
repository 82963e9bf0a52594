// A lircrc file read by the IR library's own parser, for checking edited files.
#include "tests/documents/lircrc_reading.h"

#include <algorithm>
#include <memory>

#include "irremote/map/button_lookup.h"
#include "irremote/map/button_map_parser.h"

namespace {

// Turns lircrc text into plain strings that tests can compare. ParseInto runs the library's
// parser, which hands its messages to Collect through the context pointer, so that pointer must be
// a ParsedMap; Parse then adds a row for each binding in the map's order. RowsOf writes bindings
// out as text and reads them the same way, so expected and actual rows share one format.
void Collect(void* context, ButtonMapMessageKind, const char* message) {
  std::string text = message;
  size_t afterFile = text.find(':');
  size_t afterLine = text.find(':', afterFile + 1);
  // "lircrc:7: text" becomes " text", its leading space kept, which noEntry below counts on. With
  // fewer than two colons, npos + 1 wraps to 0 and the whole message stays.
  static_cast<ParsedMap*>(context)->messages.push_back(text.substr(afterLine + 1));
}

std::string RowOf(const ButtonBinding& b) {
  return std::string(b.remote) + " " + b.button + " " + std::to_string(b.keyCode) + "/" +
         std::to_string(b.argument) + " " + std::to_string(b.repeat) + " " +
         std::to_string(b.delay);
}

std::unique_ptr<ButtonMap> ParseInto(const std::string& text, ParsedMap& parsed) {
  auto map = std::make_unique<ButtonMap>();
  ParseButtonMap("lircrc", text.data(), static_cast<unsigned>(text.size()), map.get(), Collect,
                 &parsed);
  return map;
}

}  // namespace

ParsedMap Parse(const std::string& text) {
  ParsedMap parsed;
  std::unique_ptr<ButtonMap> map = ParseInto(text, parsed);
  for (unsigned i = 0; i < map->count; ++i) parsed.rows.push_back(RowOf(map->bindings[i]));
  return parsed;
}

std::vector<std::string> RowsOf(const std::vector<LircrcBinding>& bindings) {
  std::string text;
  for (const LircrcBinding& b : bindings) {
    text += "begin\nprog = gen_zedo\nremote = " + b.remote + "\nbutton = " + b.button +
            "\nconfig = " + b.config + "\nrepeat = " + std::to_string(b.repeat) +
            "\ndelay = " + std::to_string(b.delay) + "\nend\n";
  }
  return Parse(text).rows;
}

std::string LookUp(const std::string& text, const std::string& remote, const std::string& button) {
  ParsedMap parsed;
  std::unique_ptr<ButtonMap> map = ParseInto(text, parsed);
  const ButtonBinding* found = FindButtonBindingByName(
      {map->bindings, map->count}, remote.data(), static_cast<unsigned>(remote.size()),
      button.data(), static_cast<unsigned>(button.size()));
  // The row is built while map still owns the bindings that found may point into.
  return found ? RowOf(*found) : "";
}

::testing::AssertionResult NoNewMessages(const ParsedMap& before, const ParsedMap& after) {
  const std::string noEntry = " no usable gen_zedo entry; the built-in table stays in force";
  for (const std::string& message : after.messages) {
    if (after.rows.empty() && message == noEntry) continue;
    // Counts are not compared: a message that was there once may appear twice.
    if (std::find(before.messages.begin(), before.messages.end(), message) ==
        before.messages.end()) {
      return ::testing::AssertionFailure() << "new message:" << message;
    }
  }
  return ::testing::AssertionSuccess();
}
