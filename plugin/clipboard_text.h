#pragma once
// Putting text on the clipboard.

#include <windows.h>

// Replaces the clipboard's content with text as CF_TEXT, the clipboard opened for owner;
// false when the clipboard could not be opened or the memory not allocated.
bool PutTextOnClipboard(HWND owner, const char* text);
