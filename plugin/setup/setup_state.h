#pragma once
// What the open setup holds: its window, the bindings and the files as read when it opened.
// The dialog owns it (made by ShowSetup, kept in the window's DWLP_USER) and passes it to the
// pages' functions.

#include <windows.h>

#include <string>

#include "plugin/setup/setup_bindings.h"
#include "plugin/user_files/settings_check.h"

struct SetupFile {
  std::wstring path;
  std::string bytes;  // as read; empty when the file did not exist
  bool existed = false;
  // False when it exists but could not be read (held by another program): it is never
  // written over unless read at Save.
  bool readable = true;
};

// The settings in words as the Server page shows them (UTF-8).
using SetupSettings = SettingsValues;

// The message that the save's thread posts to the dialog when it is done.
constexpr UINT kSetupSaveDoneMessage = WM_APP + 0x2A6;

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
  // A save runs on its own thread.
  bool saving = false;
  // Set while the controls are being filled, so that their notifications change nothing.
  bool filling = false;
};

// The pages' parts, called by the dialog's procedure with the state that the dialog owns.
void InitButtonsPage(SetupState& setup);
void OnButtonsCommand(SetupState& setup, int control, int code);
void OnListNotify(SetupState& setup, const NMHDR& header);
void ReloadBindings(SetupState& setup);
// Shows the presses learned since the last call; true when there was one.
bool TakeLearnedPresses(SetupState& setup);
// Shows the rows again as they are now (after a save: no longer changed).
void RefreshRows(SetupState& setup);
// Whether the number shown suits the function shown; says why not.
bool ButtonControlsValid(SetupState& setup);
void InitServerPage(SetupState& setup);
void RefreshServerState(HWND dialog);
// Whether the Server page shows other settings than those read.
bool SettingsDiffer(const SetupState& setup);
// Reads the button map where the library's bindings say it is, or where a first one goes.
void ReadMapFile(SetupState& setup);
// Reads settings.ini where the library's bindings say it is and shows it as the library reads
// it, its problems named on the Server page.
void ReadSettingsFile(SetupState& setup);
// Saves what changed off the player's thread; the dialog shows "Saving..." meanwhile and takes
// the result with kSetupSaveDoneMessage (OnSaveDone).
void StartSaving(SetupState& setup);
void OnSaveDone(SetupState& setup);
// Waits for a save under way to end and takes its result.
void WaitForSave(SetupState& setup);
// Waits for the save's thread to end, its result left untaken (the dialog is going).
void JoinSaveThread(SetupState& setup);
// Saves what changed and waits for it; true when nothing is left unsaved.
bool SaveSetup(SetupState& setup);
void ShowSetupMessage(HWND dialog, const std::wstring& text);
