#pragma once
// Reporting the plugin's on-screen display. A hook on the host's thread sees each message the
// display's window has handled: each setting of its text (an update, even to the same text)
// is written after the message that the host's loop dispatched, and each hiding at once, so
// that a hide and show within one message is seen too:
//   osd "TEXT" window 0xH rect L T R B exstyle 0xX monitor L T R B
//       foreground-before WHO foreground-after WHO focus WHO
//   osd hidden window 0xH
//   osd activated window 0xH     (at once, should the display ever be activated or focused)
// TEXT is the window text in UTF-8 with each line feed written as " | "; monitor is the
// rectangle of the host window's monitor; WHO is host, osd, other or none (the foreground
// window before the message was dispatched and after it, the focus of the host's thread).

#include <windows.h>

#include <string>

// Installs the hook; bitmapPath, when not empty, receives a capture of the display 200 ms
// after each update, if it is still shown (see CaptureDisplay).
void StartDisplayReport(const std::string& bitmapPath);
void StopDisplayReport();
// Called before a message is dispatched: remembers the foreground window.
void NoteForegroundBeforeMessage();
// Called after it: writes the display's event when it was updated or shown.
void ReportDisplayChange(HWND hostWindow);
// After quit, when the display was ever seen: "osd after-quit window gone|present class
// gone|registered", the class looked up with the plugin's module instance.
void ReportDisplayAfterQuit(HINSTANCE plugin);
