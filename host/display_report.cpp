// The display's events: its window found by class among this process's windows, compared with
// what was last written.
#include "host/display_report.h"

#include <cstdio>
#include <string>

#include "host/event_log.h"
#include "host/utf8_text.h"
#include "plugin/on_screen_display.h"

namespace {

struct ReportedState {
  HWND window = nullptr;
  bool visible = false;
  std::wstring text;
};

ReportedState reported;
HWND foregroundBefore = nullptr;

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string LinesJoined(const std::string& text) {
  std::string joined;
  for (const char c : text) joined += c == '\n' ? std::string(" | ") : std::string(1, c);
  return joined;
}

std::string Hex(uintptr_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
         std::to_string(rect.right) + " " + std::to_string(rect.bottom);
}

std::string Who(HWND window, HWND hostWindow, HWND display) {
  if (window == nullptr) return "none";
  if (window == hostWindow) return "host";
  if (window == display) return "osd";
  return "other";
}

RECT MonitorRect(HWND window) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcMonitor;
}

std::string ShownLine(HWND display, HWND hostWindow, const std::wstring& text) {
  RECT rect = {};
  GetWindowRect(display, &rect);
  const auto styles = static_cast<uintptr_t>(GetWindowLongPtrW(display, GWL_EXSTYLE));
  return "osd \"" + LinesJoined(Utf8FromWide(text)) + "\" window " +
         Hex(reinterpret_cast<uintptr_t>(display)) + " rect " + RectText(rect) + " exstyle " +
         Hex(styles) + " monitor " + RectText(MonitorRect(hostWindow)) + " foreground-before " +
         Who(foregroundBefore, hostWindow, display) + " foreground-after " +
         Who(GetForegroundWindow(), hostWindow, display) + " focus " +
         Who(GetFocus(), hostWindow, display);
}

}  // namespace

HWND FindDisplayWindow() {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, kOnScreenDisplayClass, nullptr)) != nullptr) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return window;
  }
  return nullptr;
}

void NoteForegroundBeforeMessage() { foregroundBefore = GetForegroundWindow(); }

void ReportDisplayChange(HWND hostWindow) {
  HWND display = FindDisplayWindow();
  const bool visible = display != nullptr && IsWindowVisible(display);
  const std::wstring text = visible ? WindowTextOf(display) : std::wstring();
  if (visible == reported.visible && text == reported.text && display == reported.window) return;
  if (visible) {
    WriteEvent(ShownLine(display, hostWindow, text));
  } else if (reported.visible) {
    WriteEvent("osd hidden window " + Hex(reinterpret_cast<uintptr_t>(reported.window)));
  }
  reported = {display, visible, text};
}

void ReportDisplayAfterQuit(HINSTANCE plugin) {
  if (reported.window == nullptr) return;
  WNDCLASSEXW info = {};
  info.cbSize = sizeof info;
  const bool registered = GetClassInfoExW(plugin, kOnScreenDisplayClass, &info) != FALSE;
  WriteEvent(std::string("osd after-quit window ") +
             (FindDisplayWindow() != nullptr ? "present" : "gone") + " class " +
             (registered ? "registered" : "gone"));
  reported = {};
}
