#pragma once
// The setup's bindings: those in force as the IR library lists them (the map's entries first,
// then the built-in ones, in the order in which they are tried), with the user's changes on top
// until they are saved. The changes are kept as an ordered record, one per button, so that the
// file ends as the user's last action on each button says.

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/user_files/lircrc_document.h"

struct SetupRow {
  LircrcBinding binding;  // config empty: a learned button that nothing binds yet
  uint32_t line = 0;      // the map file's line; 0: built in, or new
  bool builtIn = false;   // one of the built-in buttons, as the library listed it
  bool changed = false;
  LircrcBinding listed;  // as the library listed it; config empty for a new row
};

// One of the user's changes to the map: the button's block set to binding, or removed.
struct BindingChange {
  LircrcBinding binding;
  bool removal = false;
};

// Where the library reads a file, as its `map` and `settings` lines say.
struct LibraryFile {
  std::string path;  // UTF-8; empty: there is no place for it
  bool present = false;
};

struct SetupBindings {
  LibraryFile map;
  LibraryFile settings;
  std::vector<SetupRow> rows;
  // The changes not saved yet, in the order of the user's last action on each button.
  std::vector<BindingChange> changes;
  // The buttons that the map's own entries name (remote, button), as listed when read.
  std::vector<LircrcBinding> mapEntries;
};

// The text of IR_STATUS_BINDINGS read into bindings without changes. Its `map` and `settings`
// lines give PATH and STATE (present or absent); the older form without STATE means present
// when PATH is not empty.
SetupBindings ReadSetupBindings(const std::string& text);

// The row that a press of remote's button finds, as the library tries them (a "*" remote
// matches any; a "*" button only stands for a whole remote and is passed over); when none does,
// a new row for it at the end. Returns its index.
size_t RowForPress(SetupBindings& bindings, const std::string& remote, const std::string& button);

// Sets the row's config, repeat and delay; the change is recorded unless the row is then as the
// library listed it.
void ChangeRow(SetupBindings& bindings, size_t index, const std::string& config, uint32_t repeat,
               uint32_t delay);
// Removes a row: the map's blocks for its button are removed from the file on saving; a
// built-in one cannot be removed and is bound to nothing instead. Returns false when there is
// no such row.
bool RemoveRow(SetupBindings& bindings, size_t index);

bool HasChanges(const SetupBindings& bindings);
// After a save: the changes saved are in the file; those made since are left to save.
void ForgetSavedChanges(SetupBindings& bindings, const std::vector<BindingChange>& saved);
// None is left to save.
void ForgetChanges(SetupBindings& bindings);

// The map's bytes with the changes made in their order.
std::string ApplyChanges(const std::vector<BindingChange>& changes, const std::string& mapBytes);
