#pragma once
// Driving the plugin's remote setup through its controls: a script of steps, run from timers
// on the host's thread while the setup's modal loop runs, each step's result written as event
// lines.
//
// Steps, separated by ';': press (one more learned press is released to the stand-in IR
// library, and the step waits until the setup shows it: setup-pressed TEXT), wait-press (the
// same for a press from a real IR library, without releasing one), function WORDS,
// number N, repeat WORDS (a choice of the lists or the number field), remove, try, save, close,
// escape, enter (the buttons and keys), close-player (the player's close command, posted to
// the main window that owns the about box: the player quits the plugin while the setup is
// open), answer yes|no|cancel (how the next message box is answered; OK otherwise),
// drop-down function|repeat and close-up function|repeat (the list of choices opened and
// closed), page buttons|server, address TEXT, show yes|no, position WORDS,
// seconds TEXT, rows (setup-row REMOTE | BUTTON | WHAT | REPEATS | FROM for each row), message
// (setup-message TEXT), wait-message TEXT (until the message starts with TEXT), server
// (setup-server TEXT and setup-address-note TEXT), write-file PATH=TEXT (a file changed behind
// the setup; \n in TEXT for a line feed), capture FILE (the window as a BMP file).

#include <windows.h>

#include <string>

// Starts the script once the setup's window is active.
void StartSetupScript(HWND setup, const std::string& script);
// How the next message box is to be answered: IDOK unless a step said otherwise.
int TakeMessageBoxAnswer();
