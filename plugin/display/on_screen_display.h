#pragma once
// The display room: a message about what a press did, shown over the player's monitor for a
// moment. It never takes the focus, never activates and lets clicks through.
//
// The dispatch calls in with the messages that the player room answered for a press, the setup
// with its own; the words come from display_texts. It touches only its own window, reads its
// settings from the IR library and sends the player nothing. Runs on the player's thread.
//
// The display's window has the class kOnScreenDisplayClass and the message's text as its window
// text, so that a test host can report what it shows.

#include <windows.h>

#include <string>

constexpr const wchar_t* kOnScreenDisplayClass = L"ZedoOnScreenDisplay";

struct OnScreenMessage {
  // One line, or two separated by L'\n'.
  std::wstring text;
  // 0 to 100: a bar of that fill under the text (the volume); -1: no bar.
  int barPercent = -1;
};

// Shows message on the monitor of playerWindow, replacing what is shown at once (in place,
// without flicker, while it is shown). Hides it again after the time the settings give. Does
// nothing while the settings turn the display off, and after quit. Called on the player's
// thread.
void ShowOnScreen(HWND playerWindow, const OnScreenMessage& message);

// Destroys the display's window; at quit, on the player's thread.
void CloseOnScreenDisplay();
