#pragma once
// One file's part of a save, run off the player's thread: the file read as it is now; when it
// is no longer what the setup read (or could not be read then), nothing is written and the
// user is asked; else the user's changes are applied to those bytes, checked by the IR
// library's own parser, and written only when they change the file.

#include <windows.h>

#include <string>
#include <vector>

#include "plugin/setup/setup_bindings.h"
#include "plugin/user_files/settings_check.h"

struct FileSaveJob {
  std::wstring path;
  // The file as the setup read it.
  std::string readBytes;
  bool readExisted = false;
  bool readReadable = true;
  // The map's changes; or, for settings.ini, the values read and shown.
  bool isMap = true;
  std::vector<BindingChange> changes;
  SettingsValues read;
  SettingsValues shown;
};

enum class FileSaveOutcome {
  kSaved,
  // The changes leave the file as it is: nothing was written.
  kUnchanged,
  // The file is not what the setup read: nothing was written; bytes and exists tell what it
  // is now.
  kChangedOnDisk,
  // Nothing was written: the changes cannot be saved (the library would not read them as
  // meant), or the file could not be read or written; message says why.
  kRefused,
  kFailed
};

struct FileSaveResult {
  FileSaveOutcome outcome = FileSaveOutcome::kFailed;
  std::wstring message;
  // The file as it is now: as written (kSaved), as read (kUnchanged, kChangedOnDisk).
  std::string bytes;
  bool exists = false;
};

FileSaveResult SaveFileChanges(const FileSaveJob& job);
