// Reading the bindings in force and keeping the user's changes to them.
#include "plugin/setup/setup_bindings.h"

#include <algorithm>
#include <cstdlib>

#include "plugin/user_files/text_lines.h"

namespace {

// Splits at each tab and keeps empty fields: a, tab, tab, b gives three. Even an empty line gives
// one empty field, so ReadLine can look at fields[0] without a check.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    // Without a further tab the count is npos minus start, more than what is left, so substr takes
    // the rest.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Gives 0 for a field without leading digits, so an unreadable line number makes ReadLine take the
// row as built in.
uint32_t NumberField(const std::string& field) {
  return static_cast<uint32_t>(std::strtoul(field.c_str(), nullptr, 10));
}

bool SameButton(const LircrcBinding& first, const LircrcBinding& second) {
  return SameAsciiName(first.remote, second.remote) && SameAsciiName(first.button, second.button);
}

bool SameBinding(const LircrcBinding& first, const LircrcBinding& second) {
  return SameButton(first, second) && first.config == second.config &&
         first.repeat == second.repeat && first.delay == second.delay;
}

// "map PATH STATE" or "settings PATH STATE"; the old form has no STATE.
bool ReadFileLine(const std::vector<std::string>& fields, LibraryFile& file) {
  if (fields.size() != 2 && fields.size() != 3) return false;
  file.path = fields[1];
  file.present = fields.size() == 3 ? fields[2] == "present" : !file.path.empty();
  return true;
}

void ReadLine(SetupBindings& bindings, const std::string& line) {
  const std::vector<std::string> fields = SplitFields(line);
  // A binding whose remote is named "map" or "settings" has six fields, so ReadFileLine refuses it
  // and it is still read as a binding below.
  if (fields[0] == "map" && ReadFileLine(fields, bindings.map)) return;
  if (fields[0] == "settings" && ReadFileLine(fields, bindings.settings)) return;
  if (fields.size() != 6) return;
  SetupRow row;
  row.binding = {fields[0], fields[1], fields[2], NumberField(fields[3]), NumberField(fields[4])};
  row.listed = row.binding;
  row.line = NumberField(fields[5]);
  row.builtIn = row.line == 0;
  // Kept apart from the rows, which the user edits, so that RemoveRow can still tell whether the
  // map holds a block for the button.
  if (!row.builtIn) bindings.mapEntries.push_back(row.binding);
  bindings.rows.push_back(row);
}

// Drops the change recorded for the button, if any.
void ForgetChangeOf(SetupBindings& bindings, const LircrcBinding& button) {
  std::erase_if(bindings.changes,
                [&](const BindingChange& change) { return SameButton(change.binding, button); });
}

bool MapNames(const SetupBindings& bindings, const LircrcBinding& button) {
  return std::any_of(bindings.mapEntries.begin(), bindings.mapEntries.end(),
                     [&](const LircrcBinding& entry) { return SameButton(entry, button); });
}

}  // namespace

SetupBindings ReadSetupBindings(const std::string& text) {
  SetupBindings bindings;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ReadLine(bindings, line);
    // For a last line without a line feed this lies past the end and stops the loop.
    start = end + 1;
  }
  return bindings;
}

// The first match wins, so a "*" row ahead of a row naming the remote takes the press. Adding a
// row may move the others in memory: references into rows do not outlive this call.
size_t RowForPress(SetupBindings& bindings, const std::string& remote, const std::string& button) {
  for (size_t index = 0; index < bindings.rows.size(); ++index) {
    const LircrcBinding& binding = bindings.rows[index].binding;
    const bool remoteMatches = binding.remote == "*" || SameAsciiName(binding.remote, remote);
    if (remoteMatches && SameAsciiName(binding.button, button)) return index;
  }
  SetupRow row;
  row.binding.remote = remote;
  row.binding.button = button;
  // With an empty config as listed, the row counts as changed once a function is chosen.
  row.listed = row.binding;
  bindings.rows.push_back(row);
  return bindings.rows.size() - 1;
}

void ChangeRow(SetupBindings& bindings, size_t index, const std::string& config, uint32_t repeat,
               uint32_t delay) {
  if (index >= bindings.rows.size()) return;
  SetupRow& row = bindings.rows[index];
  LircrcBinding& binding = row.binding;
  if (binding.config == config && binding.repeat == repeat && binding.delay == delay) return;
  binding.config = config;
  binding.repeat = repeat;
  binding.delay = delay;
  // Dropping the old change before adding the new one keeps one per button and moves it to the
  // end. With repeat listed as 1, setting 2 records a change, and setting 1 again leaves none.
  ForgetChangeOf(bindings, binding);
  // A row back as listed needs no change, unless its block was removed before (a new row).
  row.changed = !SameBinding(binding, row.listed);
  if (row.changed) bindings.changes.push_back({binding, false});
}

bool RemoveRow(SetupBindings& bindings, size_t index) {
  if (index >= bindings.rows.size()) return false;
  SetupRow& row = bindings.rows[index];
  if (row.builtIn) {
    // The row stays in the list, and the change makes saving write a block for the button.
    ChangeRow(bindings, index, "nothing", 0, 0);
    return true;
  }
  const LircrcBinding button = row.binding;
  ForgetChangeOf(bindings, button);
  // A learned button that the map does not name leaves nothing to remove from the file.
  if (MapNames(bindings, button)) bindings.changes.push_back({button, true});
  bindings.rows.erase(bindings.rows.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool HasChanges(const SetupBindings& bindings) { return !bindings.changes.empty(); }

void ForgetSavedChanges(SetupBindings& bindings, const std::vector<BindingChange>& saved) {
  for (const BindingChange& change : saved) {
    std::erase_if(bindings.mapEntries,
                  [&](const LircrcBinding& entry) { return SameButton(entry, change.binding); });
    if (!change.removal) bindings.mapEntries.push_back(change.binding);
    // Only a change identical to the saved one goes. If repeat 1 was saved and the user has since
    // chosen 2, the change to 2 stays.
    std::erase_if(bindings.changes, [&](const BindingChange& left) {
      return left.removal == change.removal && SameBinding(left.binding, change.binding);
    });
  }
  for (SetupRow& row : bindings.rows) {
    const bool left = std::any_of(
        bindings.changes.begin(), bindings.changes.end(),
        [&](const BindingChange& change) { return SameButton(change.binding, row.binding); });
    if (left) continue;
    row.changed = false;
    // From here on ChangeRow compares the row with its present values.
    row.listed = row.binding;
  }
}

void ForgetChanges(SetupBindings& bindings) {
  // The copy is needed because ForgetSavedChanges erases from bindings.changes while it walks the
  // list it is given.
  const std::vector<BindingChange> all = bindings.changes;
  ForgetSavedChanges(bindings, all);
}

// Leaves the recorded changes as they are; ForgetSavedChanges drops them after the save.
std::string ApplyChanges(const std::vector<BindingChange>& changes, const std::string& mapBytes) {
  LircrcDocument document(mapBytes);
  for (const BindingChange& change : changes) {
    if (change.removal) {
      document.RemoveBinding(change.binding.remote, change.binding.button);
    } else {
      document.SetBinding(change.binding);
    }
  }
  return document.bytes();
}
