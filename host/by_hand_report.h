#pragma once
// --by-hand: the dialogs are left to a person (or to real input events that a test sends), and
// the host only reports what that person would see: each dialog's push buttons with where they
// are on the screen, and the texts that the setup's labels take.

#include <windows.h>

// "dialog-button CAPTION|TEXT X Y" for each push button of dialog, at its centre in screen
// coordinates (the X server's, with no window manager), written from the dialog's own loop
// once it has been laid out and shown (a message box places its buttons after activation).
void WriteDialogButtons(HWND dialog);
// From now on, until StopLabelReport: "setup-label ID TEXT" whenever a static control of setup
// takes a new text (the press shown, the message).
void StartLabelReport(HWND setup);
void StopLabelReport();
