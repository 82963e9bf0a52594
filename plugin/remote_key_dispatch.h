#pragma once
// The host window's procedure while the remote is active: poll ticks, and the library's
// message that a report waits, become host commands and player messages, each shown on screen;
// the ticks also end a typed track number 1.5 s after its last digit and refresh the about
// box's status while it is open. While the remote's setup is open, presses go to the setup
// instead, and nothing reaches the player. While the remote is off it passes every message on.

#include <windows.h>

#include <cstdint>

// false: the volume keys change the volume; true: they seek. Flipped by the OK key.
extern BOOL seekMode;
// The window of the last poll tick; the seek commands go to it.
extern HWND dispatchWindow;
// The tick count at the previous SeekBackward.
extern DWORD lastSeekBackwardTick;
// Where the dispatch reads the tick count (SeekBackward, the end of a typed track number):
// GetTickCount, unless a test sets its own clock.
extern DWORD(WINAPI* seekTickSource)();
// The host window's own procedure, which receives every message.
extern WNDPROC previousWindowProc;
// The registered message that the IR library posts when a report waits; 0 while none is
// asked for.
extern UINT reportWaitingMessage;

// Performs result (a key code with its number in the high 16 bits, as IR_GetKeyCode gives it)
// on the player's window as a press would, and shows on screen what it did.
void PerformRemoteKey(HWND window, uint32_t result);

LRESULT CALLBACK RemoteKeyDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Rewind: three commands after a pause of 100 ms or more, else one.
void SeekBackward();
// Forward: always two commands.
void SeekForward();
