#pragma once
// Reading the about box's status panel: the status text it shows, and what its
// "Copy as lircrc" button puts on the clipboard.

#include <windows.h>

#include <cstdint>

// "about-text LINE" for each line of the status text; nothing without a status control.
void WriteAboutStatusText(HWND dialog);
// "copy-button enabled|disabled|missing"; then the clipboard is emptied, the button's
// BN_CLICKED sent to the dialog (whatever its state), the box's note on the copy written as
// "copy-note TEXT" when there is one, and the clipboard's Unicode text as "clipboard LINE"
// lines, or "clipboard-empty" when it holds none. With clipboardHeldMs 0 or more, another
// thread holds the clipboard open during the press: for that many ms, or (0) until the press
// has been handled.
void PressCopyButtonAndWriteClipboard(HWND dialog, int32_t clipboardHeldMs);
