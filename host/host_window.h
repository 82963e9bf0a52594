#pragma once
// The host's main window: it records the plugin's commands, answers the player's state query
// from them, and schedules config and the end of the run from inside the message loop.

#include <windows.h>

#include <cstdint>

#include "plugin/plugin_record.h"

HWND CreateHostWindow(HINSTANCE instance);
// The window's own procedure; after quit it must be the window's procedure again.
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls record->config from the message loop.
void ScheduleConfig(HWND window, PluginRecord* record);
// Whether message is the one that calls config.
bool RunsConfig(const MSG& message);
// Ends the message loop after runMs, but never while config runs or is still to run.
void ScheduleStop(HWND window, uint32_t runMs);
