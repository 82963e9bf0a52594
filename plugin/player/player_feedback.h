#pragma once
// What the display shows after a command that the player performs, read back from the player.
// A player that does not answer gets the command's own name (verb) instead.

#include <windows.h>

#include "plugin/display/on_screen_display.h"

constexpr const wchar_t* kPlayVerb = L"Play";

// "VERB · 3. Title" for the list entry the player is at.
OnScreenMessage EntryMessage(HWND player, const wchar_t* verb);
// After a command that plays or changes the entry: EntryMessage, or verb alone.
OnScreenMessage AfterEntryCommand(HWND player, const wchar_t* verb);
// After a volume command: "Volume 62 %", or verb alone.
OnScreenMessage AfterVolumeCommand(HWND player, const wchar_t* verb);
// After a seek command: "1:23 / 4:05", "Stopped", or verb alone.
OnScreenMessage AfterSeekCommand(HWND player, const wchar_t* verb);
// The player in state (a PlayerState): playing shows the entry, else "Paused" or "Stopped".
OnScreenMessage StateMessage(HWND player, LRESULT state);
// After a pause command, which toggles: the state read back, or "Pause".
OnScreenMessage AfterPauseCommand(HWND player);
