// The on-screen display's window: created once on the player's thread, shown without
// activation over every other window, hidden again by a timer of its own.
#include "plugin/on_screen_display.h"

#include "plugin/plugin_record.h"

namespace {

constexpr UINT_PTR kHideTimerId = 1;
constexpr UINT kShownMs = 1500;
// Together these keep the focus with the player, keep the panel off the taskbar and let mouse
// clicks fall through to whatever lies beneath.
constexpr DWORD kExtendedStyles =
    WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED;
constexpr BYTE kPanelOpacity = 220;

HWND displayWindow = nullptr;
bool classRegistered = false;

LRESULT CALLBACK DisplayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam != kHideTimerId) break;
      // A window timer repeats until it is killed; killing it here makes each display hide once.
      KillTimer(window, kHideTimerId);
      ShowWindow(window, SW_HIDE);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterDisplayClass() {
  if (classRegistered) return true;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DisplayWindowProc;
  windowClass.hInstance = pluginRecord.moduleInstance;
  windowClass.lpszClassName = kOnScreenDisplayClass;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  classRegistered = RegisterClassW(&windowClass) != 0;
  return classRegistered;
}

// Creates the window on first use, hidden and with no size; ShowOnScreen places it. A failure
// leaves displayWindow null, so the next message tries again.
HWND DisplayWindow() {
  if (displayWindow != nullptr) return displayWindow;
  if (!RegisterDisplayClass()) return nullptr;
  displayWindow = CreateWindowExW(kExtendedStyles, kOnScreenDisplayClass, L"", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, pluginRecord.moduleInstance, nullptr);
  if (displayWindow != nullptr) {
    // A layered window stays invisible until its attributes are set, so this comes before the
    // first showing.
    SetLayeredWindowAttributes(displayWindow, 0, kPanelOpacity, LWA_ALPHA);
  }
  return displayWindow;
}

}  // namespace

void ShowOnScreen(HWND playerWindow, const OnScreenMessage& message) {
  HWND window = DisplayWindow();
  if (window == nullptr) return;
  // Stands in when the monitor query fails.
  RECT monitor = {0, 0, 640, 480};
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromWindow(playerWindow, MONITOR_DEFAULTTONEAREST), &info)) {
    monitor = info.rcMonitor;
  }
  // On a 1920 by 1080 monitor at the origin the panel is 640 by 108, at left 640 and top 864,
  // which leaves one panel height free below it.
  const int width = (monitor.right - monitor.left) / 3;
  const int height = (monitor.bottom - monitor.top) / 10;
  const int left = monitor.left + (monitor.right - monitor.left - width) / 2;
  const int top = monitor.bottom - 2 * height;
  SetWindowTextW(window, message.text.c_str());
  SetWindowPos(window, HWND_TOPMOST, left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Setting a timer with the same id replaces the running one, so a new message gets its full 1500
  // ms.
  SetTimer(window, kHideTimerId, kShownMs, nullptr);
}

// The window goes first, since a class cannot be unregistered while a window of it exists. Call it
// on the thread that created the window, as DestroyWindow requires. With both variables reset, a
// later ShowOnScreen starts afresh.
void CloseOnScreenDisplay() {
  if (displayWindow != nullptr) DestroyWindow(displayWindow);
  displayWindow = nullptr;
  if (classRegistered) UnregisterClassW(kOnScreenDisplayClass, pluginRecord.moduleInstance);
  classRegistered = false;
}
