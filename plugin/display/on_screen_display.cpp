// The on-screen display's window: created once on the player's thread, a layered popup that
// never activates and lets every click through. Each message is drawn into the display's
// picture and put on screen with UpdateLayeredWindow(Indirect), so that an update while shown only
// re-composes the window; a timer of its own hides it.
#include "plugin/display/on_screen_display.h"

#include <algorithm>

#include "plugin/display/display_picture.h"
#include "plugin/display/display_placement.h"
#include "plugin/display/display_settings.h"
#include "plugin/plugin_lifecycle.h"
#include "plugin/plugin_record.h"

namespace {

constexpr UINT_PTR kHideTimerId = 1;
constexpr DWORD kExtendedStyles =
    WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED;

HWND displayWindow = nullptr;
bool classRegistered = false;
DisplayPicture picture;

void Hide(HWND window) {
  KillTimer(window, kHideTimerId);
  ShowWindow(window, SW_HIDE);
}

LRESULT CALLBACK DisplayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam != kHideTimerId) break;
      Hide(window);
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
  classRegistered = RegisterClassW(&windowClass) != 0;
  return classRegistered;
}

HWND DisplayWindow() {
  if (displayWindow != nullptr) return displayWindow;
  if (!RegisterDisplayClass()) return nullptr;
  displayWindow = CreateWindowExW(kExtendedStyles, kOnScreenDisplayClass, L"", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, pluginRecord.moduleInstance, nullptr);
  return displayWindow;
}

// Lays out and draws message for the player's monitor; false when nothing could be drawn.
bool DrawMessage(HWND playerWindow, const OnScreenMessage& message, DisplayPlace place,
                 DisplayLayout& layout) {
  const PlayerMonitor monitor = MonitorOfPlayer(playerWindow);
  const int32_t lineHeight = FirstLineHeight(monitor.rect.height(), monitor.dpi);
  layout = LayOutDisplay(monitor.rect, picture.Measure(message, lineHeight), place);
  return picture.Draw(message, layout);
}

using UpdateLayeredWindowIndirectFunction = BOOL(WINAPI*)(HWND, const UPDATELAYEREDWINDOWINFO*);

// Looked up at run time: systems before Vista lack it, and the plugin still loads there.
UpdateLayeredWindowIndirectFunction UpdateIndirect() {
  static const auto function =
      reinterpret_cast<UpdateLayeredWindowIndirectFunction>(reinterpret_cast<void (*)()>(
          GetProcAddress(GetModuleHandleW(L"user32.dll"), "UpdateLayeredWindowIndirect")));
  return function;
}

bool ShownAt(HWND window, POINT place, SIZE size) {
  RECT now = {};
  GetWindowRect(window, &now);
  return IsWindowVisible(window) && now.left == place.x && now.top == place.y &&
         now.right - now.left == size.cx && now.bottom - now.top == size.cy;
}

// The part of the picture that a message of the same size changes: its text and bar.
RECT ChangingPart(const DisplayLayout& layout) {
  return {layout.firstLine.left, layout.firstLine.top, layout.firstLine.right,
          std::max({layout.firstLine.bottom, layout.secondLine.bottom, layout.bar.bottom})};
}

// The picture, its place and size in one step: shown or not, the window changes at once. An
// update of the shown display at the same size names the part that changes, so that the
// system copies no more.
void PutOnScreen(HWND window, const DisplayLayout& layout) {
  POINT place = {layout.panel.left, layout.panel.top};
  SIZE size = {picture.width(), picture.height()};
  POINT origin = {0, 0};
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const UpdateLayeredWindowIndirectFunction updateIndirect = UpdateIndirect();
  if (updateIndirect == nullptr) {
    UpdateLayeredWindow(window, nullptr, &place, &size, picture.dc(), &origin, 0, &blend,
                        ULW_ALPHA);
    return;
  }
  const RECT changing = ChangingPart(layout);
  UPDATELAYEREDWINDOWINFO info = {};
  info.cbSize = sizeof info;
  info.pptDst = &place;
  info.psize = &size;
  info.hdcSrc = picture.dc();
  info.pptSrc = &origin;
  info.pblend = &blend;
  info.dwFlags = ULW_ALPHA;
  info.prcDirty = ShownAt(window, place, size) ? &changing : nullptr;
  updateIndirect(window, &info);
}

}  // namespace

void ShowOnScreen(HWND playerWindow, const OnScreenMessage& message) {
  // The player quit inside the call that led here: no window outlives quit.
  if (pluginQuit) return;
  const DisplaySettings settings = CurrentDisplaySettings();
  if (!settings.show) {
    if (displayWindow != nullptr) Hide(displayWindow);
    return;
  }
  HWND window = DisplayWindow();
  DisplayLayout layout;
  if (window == nullptr || !DrawMessage(playerWindow, message, settings.place, layout)) return;
  SetWindowTextW(window, message.text.c_str());
  PutOnScreen(window, layout);
  // Topmost again at each show, so that a full-screen video that took the top since stays
  // below; an update of the shown display changes its picture alone.
  if (!IsWindowVisible(window)) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  }
  SetTimer(window, kHideTimerId, settings.milliseconds, nullptr);
}

void CloseOnScreenDisplay() {
  if (displayWindow != nullptr) DestroyWindow(displayWindow);
  displayWindow = nullptr;
  picture.Release();
  if (classRegistered) UnregisterClassW(kOnScreenDisplayClass, pluginRecord.moduleInstance);
  classRegistered = false;
}
