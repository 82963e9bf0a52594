#pragma once
// What the main window makes of a title outside the ANSI code page: set with SetWindowTextW
// and read back with GetWindowTextW.

#include <windows.h>

#include <string>

// The title: Polish and Japanese letters and an accented Latin one.
extern const wchar_t* const kCheckedTitle;

// Sets the title and writes "title-WHEN TEXT" (UTF-8, as read back) and "unicode-WHEN yes|no"
// (IsWindowUnicode).
void WriteTitleCheck(HWND window, const std::string& when);
