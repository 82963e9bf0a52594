#pragma once
// What the open setup holds: its window, the bindings and the files as read when it opened.

#include <windows.h>

#include <string>

#include "plugin/setup_bindings.h"

struct SetupFile {
  std::wstring path;
  std::string bytes;  // as read; empty when the file did not exist
  bool existed = false;
};

struct SetupSettings {
  std::wstring address;  // empty: the default
  bool show = true;
  int position = 0;      // an IrDisplayPosition
  std::wstring seconds;  // as written: "1.5"
};

// The settings that the Server page shows.
SetupSettings SettingsShown(HWND dialog);

struct SetupState {
  HWND dialog = nullptr;
  SetupBindings bindings;
  std::string bindingsText;  // IR_STATUS_BINDINGS as last read
  SetupFile map;
  SetupFile settingsFile;
  SetupSettings settings;  // as read
  // Waiting for the library to read what was saved.
  bool savedUnread = false;
  // Set while the controls are being filled, so that their notifications change nothing.
  bool filling = false;
};

extern SetupState setup;

// The pages' parts, called by the dialog's procedure.
void InitButtonsPage(HWND dialog);
void OnButtonsCommand(HWND dialog, int control, int code);
void OnListNotify(HWND dialog, const NMHDR& header);
void ReloadBindings(HWND dialog);
// Shows the presses learned since the last call; true when there was one.
bool TakeLearnedPresses(HWND dialog);
// Shows the rows again as they are now (after a save: no longer changed).
void RefreshRows(HWND dialog);
// Whether the number shown suits the function shown; says why not.
bool ButtonControlsValid(HWND dialog);
void InitServerPage(HWND dialog);
void RefreshServerState(HWND dialog);
// Whether the Server page shows other settings than those read.
bool SettingsDiffer(HWND dialog);
// Reads the button map that the bindings name, or finds where a first one goes.
void ReadMapFile();
// Saves what changed; true when nothing is left unsaved.
bool SaveSetup(HWND dialog);
void ShowSetupMessage(HWND dialog, const std::wstring& text);
