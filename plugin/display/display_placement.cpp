// MonitorFromWindow and GetMonitorInfoW for the rectangle; GetDpiForWindow, looked up at run
// time since older systems lack it, else the screen's GetDeviceCaps.
#include "plugin/display/display_placement.h"

namespace {

// Finds the monitor rectangle and DPI from which the display's size and place are computed. Each
// has a fallback: the primary screen's size for the rectangle, and the screen's DPI, then this
// default, for the window's DPI.
constexpr uint32_t kDefaultDpi = 96;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

uint32_t WindowDpi(HWND window) {
  // Looked up on the first call and kept, even when the result is null.
  static const auto getDpiForWindow =
      reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(
          GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    // 0 means the window was not valid; the screen's DPI then serves.
    if (dpi != 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<uint32_t>(dpi) : kDefaultDpi;
}

}  // namespace

PlayerMonitor MonitorOfPlayer(HWND playerWindow) {
  PlayerMonitor place;
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromWindow(playerWindow, MONITOR_DEFAULTTONEAREST), &info)) {
    place.rect = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                  info.rcMonitor.bottom};
  } else {
    // The primary monitor's origin is (0, 0), so its size is enough.
    place.rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  place.dpi = WindowDpi(playerWindow);
  return place;
}
