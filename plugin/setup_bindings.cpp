// Reading the bindings in force and keeping the user's changes to them.
#include "plugin/setup_bindings.h"

#include <cctype>
#include <cstdlib>

namespace {

// Empty fields are kept, so the count is that of the tabs plus one: "a", tab, tab, "b" gives "a",
// "" and "b". ReadLine depends on this to tell lines apart by their number of fields.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Reads the leading digits; a field without any gives 0, which as a line number means a built-in
// binding.
uint32_t NumberField(const std::string& field) {
  return static_cast<uint32_t>(std::strtoul(field.c_str(), nullptr, 10));
}

// ASCII case ignored, as the library compares names.
bool SameName(const std::string& first, const std::string& second) {
  if (first.size() != second.size()) return false;
  for (size_t index = 0; index < first.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(first[index])) !=
        std::tolower(static_cast<unsigned char>(second[index]))) {
      return false;
    }
  }
  return true;
}

// Two shapes are known: "map" with the path, and six fields for remote, button, config, repeat,
// delay and line. A line of another shape is passed over without an error.
void ReadLine(SetupBindings& bindings, const std::string& line) {
  const std::vector<std::string> fields = SplitFields(line);
  if (fields.size() == 2 && fields[0] == "map") {
    bindings.mapPath = fields[1];
    return;
  }
  if (fields.size() != 6) return;
  SetupRow row;
  row.binding = {fields[0], fields[1], fields[2], NumberField(fields[3]), NumberField(fields[4])};
  row.line = NumberField(fields[5]);
  row.builtIn = row.line == 0;
  bindings.rows.push_back(row);
}

}  // namespace

SetupBindings ReadSetupBindings(const std::string& text) {
  SetupBindings bindings;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its line end: end is then the text's size, and start moves past it,
    // which ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ReadLine(bindings, line);
    start = end + 1;
  }
  return bindings;
}

size_t RowForPress(SetupBindings& bindings, const std::string& remote, const std::string& button) {
  for (size_t index = 0; index < bindings.rows.size(); ++index) {
    const LircrcBinding& binding = bindings.rows[index].binding;
    const bool remoteMatches = binding.remote == "*" || SameName(binding.remote, remote);
    if (remoteMatches && SameName(binding.button, button)) return index;
  }
  SetupRow row;
  row.binding.remote = remote;
  row.binding.button = button;
  bindings.rows.push_back(row);
  return bindings.rows.size() - 1;
}

void ChangeRow(SetupBindings& bindings, size_t index, const std::string& config, uint32_t repeat,
               uint32_t delay) {
  if (index >= bindings.rows.size()) return;
  LircrcBinding& binding = bindings.rows[index].binding;
  // Compared with the row's present values, not the file's. Setting the same values again does not
  // mark the row.
  if (binding.config == config && binding.repeat == repeat && binding.delay == delay) return;
  binding.config = config;
  binding.repeat = repeat;
  binding.delay = delay;
  bindings.rows[index].changed = true;
}

bool RemoveRow(SetupBindings& bindings, size_t index) {
  if (index >= bindings.rows.size()) return false;
  SetupRow& row = bindings.rows[index];
  // A built-in binding stands in no file, so there is nothing to delete: the row stays and is
  // changed to "nothing", which saving then writes into the map.
  if (row.builtIn) {
    ChangeRow(bindings, index, "nothing", 0, 0);
    return true;
  }
  // Only a row with a line in the map has to be removed from the file; a new one just goes from
  // the list. The binding is copied before the erase, which ends the life of row.
  if (row.line != 0) bindings.removed.push_back(row.binding);
  bindings.rows.erase(bindings.rows.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool HasChanges(const SetupBindings& bindings) {
  if (!bindings.removed.empty()) return true;
  for (const SetupRow& row : bindings.rows) {
    // The same condition as in ApplyChanges: a row still without a function is never written, so
    // it must not count as unsaved.
    if (row.changed && !row.binding.config.empty()) return true;
  }
  return false;
}

// The rows keep their values; only the marks and the list of removals go.
void ForgetChanges(SetupBindings& bindings) {
  bindings.removed.clear();
  for (SetupRow& row : bindings.rows) row.changed = false;
}

// Leaves bindings as they are: the marks stay until ForgetChanges, so a failed write loses none of
// the user's changes.
std::string ApplyChanges(const SetupBindings& bindings, const std::string& mapBytes) {
  // Set first: the file's own blocks show its line ends, which a new block takes.
  LircrcDocument document(mapBytes);
  for (const SetupRow& row : bindings.rows) {
    if (row.changed && !row.binding.config.empty()) document.SetBinding(row.binding);
  }
  for (const LircrcBinding& binding : bindings.removed) {
    document.RemoveBinding(binding.remote, binding.button);
  }
  return document.bytes();
}
