#pragma once
// The plugin's init and quit: activating the remote control and undoing it.

#include <windows.h>

#include <cstdint>

// Set by a successful init: IR port open, poll timer running, host window subclassed.
extern bool remoteActive;
// What SetTimer returned for the poll timer.
extern UINT_PTR pollTimerId;
// Set by quit until the next init. A player may quit inside a call of the plugin (its close
// command sent by a press, or while the about box or the setup runs its loop); the code still
// on the stack then sends the player nothing more and creates nothing.
extern bool pluginQuit;

// Prepares the CPU routines, binds the IR library and activates the remote. Always 0;
// failures are shown to the user in message boxes.
int32_t init();
// Undoes init: ends the about box and the setup when they are open, then the timer, window
// procedure (left as a pass-through when a later subclass depends on it) and port (when
// active), the display, the library, the constant tables.
void quit();
