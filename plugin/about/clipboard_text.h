#pragma once
// Putting text on the clipboard.

#include <windows.h>

#include <string>

enum class ClipboardResult {
  kPlaced,
  kInUse,  // another program held the clipboard open all the while
  kFailed  // no memory, or the clipboard refused the text
};

// Replaces the clipboard's content with text as CF_UNICODETEXT (Windows offers it as CF_TEXT
// too), the clipboard opened for owner; while another program holds it open, the opening is
// tried again for a short while (the caller's thread waits).
ClipboardResult PutTextOnClipboard(HWND owner, const std::wstring& text);
