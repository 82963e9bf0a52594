#pragma once
// The remote's setup, opened from the about box: a Buttons page (the bindings in force, learned
// by pressing, a function chosen in plain words, its repeat policy, Remove and Try) and a Server
// page (the LIRC server's address and state, the on-screen display), saved into the button map
// and settings.ini without losing a byte of them. While it is open, presses are learned, not
// sent to the player.

#include <windows.h>

#include <cstdint>

// The controls, for tests that drive the dialog.
constexpr int kSetupTabsId = 1201;
constexpr int kSetupPressedId = 1202;
constexpr int kSetupListId = 1203;
constexpr int kSetupFunctionId = 1204;
constexpr int kSetupNumberId = 1205;
constexpr int kSetupRangeId = 1206;
constexpr int kSetupRepeatId = 1207;
constexpr int kSetupRemoveId = 1208;
constexpr int kSetupTryId = 1209;
constexpr int kSetupMessageId = 1210;
constexpr int kSetupAddressId = 1220;
constexpr int kSetupAddressNoteId = 1221;
constexpr int kSetupServerStateId = 1222;
constexpr int kSetupShowId = 1223;
constexpr int kSetupPositionId = 1224;
constexpr int kSetupSecondsId = 1225;
constexpr int kSetupSettingsProblemId = 1226;
// Save is the default button (IDOK); Close is IDCANCEL.

constexpr const wchar_t* kSetupTitle = L"Remote setup";

// Shows the setup modally, owned by owner; returns when it is closed.
void ShowSetup(HWND owner);

// Whether the setup is open: the remote's presses are then learned, not dispatched.
bool SetupIsOpen();
// At each poll tick or report while the setup is open: takes the learned presses and follows
// the library's status.
void SetupTick();
