#pragma once
// The plugin's init and quit: activating the remote control and undoing it.

#include <windows.h>

#include <cstdint>

// Set by a successful init: IR port open, poll timer running, host window subclassed.
extern bool remoteActive;
// What SetTimer returned for the poll timer.
extern UINT_PTR pollTimerId;

// Prepares the CPU routines, binds the IR library and activates the remote. Always 0;
// failures are shown to the user in message boxes.
int32_t init();
// Undoes init: timer, window procedure (left as a pass-through when a later subclass depends
// on it) and port (when active), library, constant tables.
void quit();
