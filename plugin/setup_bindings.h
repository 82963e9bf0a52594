#pragma once
// The setup's bindings: those in force as the IR library lists them (the map's entries first,
// then the built-in ones, in the order in which they are tried), with the user's changes on top
// until they are saved.

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/lircrc_document.h"

struct SetupRow {
  LircrcBinding binding;  // config empty: a learned button that nothing binds yet
  uint32_t line = 0;      // the map file's line; 0: built in, or new
  bool builtIn = false;   // one of the built-in buttons, as the library listed it
  bool changed = false;
};

struct SetupBindings {
  std::string mapPath;  // UTF-8; empty: no map file is read
  std::vector<SetupRow> rows;
  // The map's bindings that the user removed, to be removed from the file.
  std::vector<LircrcBinding> removed;
};

// The text of IR_STATUS_BINDINGS read into bindings without changes.
SetupBindings ReadSetupBindings(const std::string& text);

// The row that a press of remote's button finds, as the library tries them (a "*" remote
// matches any; a "*" button only stands for a whole remote and is passed over); when none does,
// a new row for it at the end. Returns its index.
size_t RowForPress(SetupBindings& bindings, const std::string& remote, const std::string& button);

// Sets the row's config, repeat and delay, marking it changed when they differ.
void ChangeRow(SetupBindings& bindings, size_t index, const std::string& config, uint32_t repeat,
               uint32_t delay);
// Removes a row: one of the map's is removed from the file on saving; a built-in one cannot be
// removed and is bound to nothing instead. Returns false when there is no such row.
bool RemoveRow(SetupBindings& bindings, size_t index);

bool HasChanges(const SetupBindings& bindings);
// After a save: the changes are in the file, none is left to save.
void ForgetChanges(SetupBindings& bindings);

// The map's bytes with the changes made: changed rows set, removed ones removed.
std::string ApplyChanges(const SetupBindings& bindings, const std::string& mapBytes);
