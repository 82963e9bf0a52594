#pragma once
// The about box: a modal dialog whose background is the help card picture; below the card,
// the IR library's status when the library reports one.

#include <windows.h>

class GraphicsSurface;

// The controls that the box gets when the library reports its status.
constexpr int kAboutStatusTextId = 1101;   // static text: the status lines
constexpr int kAboutCopyButtonId = 1102;   // push button "Copy as lircrc"
constexpr int kAboutCopyNoteId = 1103;     // static text: why the last copy failed
constexpr int kAboutSetupButtonId = 1104;  // push button "Set up…": the remote's setup

// The picture of the open box; null while no box is open or when no surface could be made.
extern GraphicsSurface* aboutSurface;

// Decodes the picture, shows dialog 1007 owned by the host window, frees the picture. Called
// while the box is open, it brings the box to the front and returns.
void config();

// At quit: ends the open box and every dialog above it (the setup, its message boxes) as
// their Cancel would, so that their loops end as soon as the player's call returns.
void EndAboutBoxAtQuit();

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
