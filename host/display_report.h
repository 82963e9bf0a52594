#pragma once
// Reporting the plugin's on-screen display: after each message the host's loop dispatches,
// the display's window of this process is looked at, and a change of its text or visibility
// is written as an event:
//   osd "TEXT" window 0xH rect L T R B exstyle 0xX monitor L T R B
//       foreground-before WHO foreground-after WHO focus WHO
//   osd hidden window 0xH
// TEXT is the window text in UTF-8 with each line feed written as " | "; monitor is the
// rectangle of the host window's monitor; WHO is host, osd, other or none (the foreground
// window before the message was dispatched and after it, the focus of the host's thread).

#include <windows.h>

// Called before a message is dispatched: remembers the foreground window.
void NoteForegroundBeforeMessage();
// Called after it: writes the display's event when its text or visibility changed.
void ReportDisplayChange(HWND hostWindow);
// The display's window in this process, or null.
HWND FindDisplayWindow();
// After quit, when the display was ever seen: "osd after-quit window gone|present class
// gone|registered", the class looked up with the plugin's module instance.
void ReportDisplayAfterQuit(HINSTANCE plugin);
