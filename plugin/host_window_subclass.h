#pragma once
// Subclassing the host window. The procedure goes in with the functions of the window's
// character set, so that a Unicode window stays Unicode and no text passes through the ANSI
// code page; an ANSI window is subclassed with the ANSI ones. The host has one main window for
// the life of the process.

#include <windows.h>

// The host window's own procedure, which receives every message that ours passes on.
extern WNDPROC previousWindowProc;

// Puts procedure in front of window's procedure, which previousWindowProc keeps. A procedure
// still in window's chain from an earlier activation (see UnsubclassHostWindow) serves again
// instead of being installed twice.
void SubclassHostWindow(HWND window, WNDPROC procedure);
// Puts back the previous procedure when procedure is still window's own. When another part of
// the host has subclassed the window since, its procedure passes messages on to ours: ours
// stays in the chain, and the module is pinned so that the chain never leads into unloaded
// code (procedure must then pass every message on).
void UnsubclassHostWindow(HWND window, WNDPROC procedure);
// CallWindowProcW or CallWindowProcA on previousWindowProc, as the window was subclassed.
LRESULT CallPreviousProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// SendMessageW to a Unicode host window, SendMessageA to an ANSI one; nothing (0) once the
// plugin has quit.
LRESULT SendToHostWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
