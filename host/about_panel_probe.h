#pragma once
// Reading the about box's status panel: the status text it shows, and what its
// "Copy as lircrc" button puts on the clipboard.

#include <windows.h>

// "about-text LINE" for each line of the status text; nothing without a status control.
void WriteAboutStatusText(HWND dialog);
// "copy-button enabled|disabled|missing"; then the clipboard is emptied, the button's
// BN_CLICKED sent to the dialog (whatever its state), and the clipboard's Unicode text written
// as "clipboard LINE" lines, or "clipboard-empty" when it holds none.
void PressCopyButtonAndWriteClipboard(HWND dialog);
