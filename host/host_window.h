#pragma once
// The host's main window: it records the plugin's commands, plays the player model
// (host/player_model.h) that they and the player's messages drive, and schedules config and the
// end of the run from inside the message loop.

#include <windows.h>

#include <cstdint>

#include "plugin/plugin_record.h"

// A Unicode window, as the player's is, or with unicode false an ANSI one.
HWND CreateHostWindow(HINSTANCE instance, bool unicode);
// The window's own procedure; after quit it must be the window's procedure again (unless a
// later subclass kept the plugin's in the chain). It writes "probe reached the host" for the
// chain probe.
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The plugin of the cycle that starts: the player's close command quits it.
void StartPlayerCycle(PluginRecord* record);
// Whether the player's close command quit the plugin in this cycle. The command quits it at
// once, inside the command, as a player that exits does: "quit", then "windows-after-quit N"
// (the visible windows of the host's thread but its main window, once quit returned), and the
// message loop ends as soon as no config is on the stack.
bool PluginQuitByPlayer();
// Posts the player's close command to the main window, as a user who exits the player.
void PostPlayerClose(HWND window);
// Calls record->config from the message loop.
void ScheduleConfig(HWND window, PluginRecord* record);
// Calls config once more from the message loop, as the player does when its preferences,
// which stay usable while the modal box is open, ask for it again.
void ScheduleConfigAgain(HWND window);
// Whether message is the one that calls config.
bool RunsConfig(const MSG& message);
// Ends the message loop after runMs, but never while config runs or is still to run.
void ScheduleStop(HWND window, uint32_t runMs);
