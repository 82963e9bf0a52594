#pragma once
// The host window's procedure while the remote is active: at each poll tick, and at the
// library's message that a report waits, it reads the key code, chooses the function the key
// stands for, has the player room perform it (plugin/player/remote_functions.h) and hands what
// that answers to the display (plugin/display/on_screen_display.h). The ticks also end a typed
// track number 1.5 s after its last digit and refresh the about box's status while it is open.
// While the remote's setup is open, presses go to the setup instead, and nothing reaches the
// player. While the remote is off it passes every message on. Runs on the player's thread.

#include <windows.h>

#include <cstdint>

// The registered message that the IR library posts when a report waits; 0 while none is
// asked for.
extern UINT reportWaitingMessage;

// Performs result (a key code with its number in the high 16 bits, as IR_GetKeyCode gives it)
// on the player's window as a press would, and shows on screen what it did.
void PerformRemoteKey(HWND window, uint32_t result);

LRESULT CALLBACK RemoteKeyDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
