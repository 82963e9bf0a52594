#pragma once
// The monitor that the display goes on: the one of the player's window (the nearest when the
// window is off every monitor), the whole of it, so that the display sits over a full-screen
// video, and the DPI that the player's window is drawn at.

#include <windows.h>

#include <cstdint>

#include "plugin/display/display_layout.h"

struct PlayerMonitor {
  PixelRect rect;
  uint32_t dpi = 96;
};

PlayerMonitor MonitorOfPlayer(HWND playerWindow);
