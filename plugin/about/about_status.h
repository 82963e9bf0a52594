#pragma once
// The about box's status panel, below the help card: the IR library's status lines and the
// "Copy as lircrc" button. Only a library that exports IR_GetStatus gets one.

#include <windows.h>

// Grows dialog below the card (card: its size in pixels, kept visible whole at the top) and
// adds the panel, showing the status as it is now; does nothing without IR_GetStatus.
void AddStatusPanel(HWND dialog, SIZE card);
// Reads the status again and updates the panel where it changed; nothing while no panel is
// shown. Called at every poll tick.
void RefreshStatusPanel();
// Puts the lircrc block of the last button received on the clipboard, unless it is empty; a
// line beside the button says why when it could not.
void CopyLircrcBlock(HWND dialog);
// Forgets the panel of dialog, which is being destroyed.
void RemoveStatusPanel(HWND dialog);
