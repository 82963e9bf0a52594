// The check of a map about to be saved, by the IR library's own reading of it.
#include "plugin/user_files/map_save_check.h"

#include <algorithm>
#include <memory>

#include "irremote/map/button_lookup.h"
#include "irremote/map/button_map_file.h"
#include "plugin/user_files/text_lines.h"

namespace {

// Parses the old and the new bytes into a MapReading each: the entries, and the problem texts with
// their places cut off. Each change is then tested against the new reading; a set binding is also
// parsed alone, and its effect compared with that of the entry the lookup finds. Last, the first
// new problem that the old reading lacks becomes the answer. This text has to equal the library's
// message to the byte, with the space that follows the line number's colon.
constexpr const char* kNoEntry = " no usable gen_zedo entry; the built-in table stays in force";

struct MapReading {
  // On the heap, so the entries keep their address when a reading is moved; pointers to them hold
  // only while their MapReading lives.
  std::unique_ptr<ButtonMap> map = std::make_unique<ButtonMap>();
  // The problems without "FILE:LINE:", which an edit may shift.
  std::vector<std::string> problems;
};

void KeepProblem(void* context, ButtonMapMessageKind kind, const char* message) {
  if (kind != BUTTON_MAP_PROBLEM) return;
  const std::string text = message;
  const size_t afterFile = text.find(':');
  const size_t afterLine =
      afterFile == std::string::npos ? afterFile : text.find(':', afterFile + 1);
  // "map:12: text" is kept as " text", with its leading space; a message without two colons is
  // kept whole.
  static_cast<MapReading*>(context)->problems.push_back(
      afterLine == std::string::npos ? text : text.substr(afterLine + 1));
}

MapReading Read(const std::string& bytes) {
  MapReading reading;
  const size_t length = std::min<size_t>(bytes.size(), BUTTON_MAP_READ_SIZE);
  ParseButtonMapBytes("map", reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned>(length), reading.map.get(), KeepProblem, &reading);
  return reading;
}

ButtonTable Table(const MapReading& reading) { return {reading.map->bindings, reading.map->count}; }

// What the library makes of the binding alone, as a block of its own.
const ButtonBinding* Intended(const LircrcBinding& binding, MapReading& alone) {
  LircrcDocument document("");
  document.SetBinding(binding);
  alone = Read(document.bytes());
  // The pointer leads into alone, which the caller therefore owns and keeps while using it.
  return alone.map->count == 1 ? &alone.map->bindings[0] : nullptr;
}

// Names and line are left out: an entry under other names that does the same thing for the button
// is as good.
bool SameEffect(const ButtonBinding& first, const ButtonBinding& second) {
  return first.keyCode == second.keyCode && first.argument == second.argument &&
         first.repeat == second.repeat && first.delay == second.delay;
}

std::string Named(const LircrcBinding& binding) { return binding.remote + " " + binding.button; }

std::string ChangeProblem(const MapReading& saved, const BindingChange& change) {
  const LircrcBinding& binding = change.binding;
  // A removal looks for the very names, not for what a press would find, so an entry under other
  // names that also covers the button does not count.
  if (change.removal) {
    for (unsigned index = 0; index < saved.map->count; ++index) {
      const ButtonBinding& entry = saved.map->bindings[index];
      if (SameAsciiName(entry.remote, binding.remote) &&
          SameAsciiName(entry.button, binding.button)) {
        return "the map would still bind " + Named(binding) + ".";
      }
    }
    return "";
  }
  MapReading alone;
  const ButtonBinding* intended = Intended(binding, alone);
  if (intended == nullptr) {
    return "the remote's library would not read the binding of " + Named(binding) + ".";
  }
  const ButtonBinding* found = FindButtonBindingByName(
      Table(saved), binding.remote.data(), static_cast<unsigned>(binding.remote.size()),
      binding.button.data(), static_cast<unsigned>(binding.button.size()));
  if (found == nullptr) {
    return "the remote's library would not read the new binding of " + Named(binding) +
           ": the map would be past its limits of 64 KiB and 256 entries.";
  }
  if (!SameEffect(*found, *intended)) {
    return "the map's entry at line " + std::to_string(found->line) + " takes the presses of " +
           Named(binding) + " first; remove it or change it instead.";
  }
  return "";
}

}  // namespace

std::string MapSaveProblem(const std::string& oldBytes, const std::string& newBytes,
                           const std::vector<BindingChange>& changes) {
  MapReading before = Read(oldBytes);
  MapReading after = Read(newBytes);
  for (const BindingChange& change : changes) {
    std::string problem = ChangeProblem(after, change);
    if (!problem.empty()) return problem;
  }
  for (const std::string& problem : after.problems) {
    // Removing the last binding is allowed, though it leaves a map without entries.
    if (after.map->count == 0 && problem == kNoEntry) continue;
    if (std::find(before.problems.begin(), before.problems.end(), problem) ==
        before.problems.end()) {
      return "the remote's library would find a problem in the map:" + problem + ".";
    }
  }
  return "";
}
