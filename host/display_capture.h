#pragma once
// A capture of the on-screen display as shown: its rectangle read from the screen's DC (a
// layered window is never painted, so its own DC holds nothing), written as a BMP file.

#include <windows.h>

#include <string>

// False when nothing could be read or the rectangle is plain (the display is not on screen).
bool CaptureDisplay(HWND display, const std::string& path);
