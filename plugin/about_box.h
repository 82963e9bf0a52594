#pragma once
// The about box: a modal dialog whose background is the help card picture.

#include <windows.h>

class GraphicsSurface;

// The picture of the open box; null while no box is open or when no surface could be made.
extern GraphicsSurface* aboutSurface;

// Decodes the picture, shows dialog 1007 owned by the host window, frees the picture.
void config();

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
