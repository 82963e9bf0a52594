// The display's events: its window found by class among this process's windows, its updates
// and hides seen by a WH_CALLWNDPROCRET hook.
#include "host/display_report.h"

#include <cstdio>
#include <cwchar>

#include "host/display_capture.h"
#include "host/event_log.h"
#include "host/utf8_text.h"
#include "plugin/display/on_screen_display.h"

namespace {

// The display as last reported. The hook and ReportDisplayChange both compare against it and
// update it, so that one change gives one line.
struct ReportedState {
  HWND window = nullptr;
  bool visible = false;
  bool updated = false;  // its text was set since the last report
};

ReportedState reported;
HWND foregroundBefore = nullptr;
HHOOK hook = nullptr;
std::string capturePath;

bool IsDisplayWindow(HWND window) {
  wchar_t className[64] = L"";
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  return std::wcscmp(className, kOnScreenDisplayClass) == 0;
}

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string LinesJoined(const std::string& text) {
  std::string joined;
  // Keeps an event on one line: "a\nb" becomes "a | b".
  for (const char c : text) joined += c == '\n' ? std::string(" | ") : std::string(1, c);
  return joined;
}

std::string Hex(uintptr_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string WindowId(HWND window) { return Hex(reinterpret_cast<uintptr_t>(window)); }

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
         std::to_string(rect.right) + " " + std::to_string(rect.bottom);
}

// Null is tested first, so a missing window is "none" even when display is null as well.
std::string Who(HWND window, HWND hostWindow, HWND display) {
  if (window == nullptr) return "none";
  if (window == hostWindow) return "host";
  if (window == display) return "osd";
  return "other";
}

RECT MonitorRect(HWND window) {
  MONITORINFO info = {};
  // GetMonitorInfoW needs the size set beforehand; if it fails, the rectangle stays all zeros.
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcMonitor;
}

std::string ShownLine(HWND display, HWND hostWindow) {
  RECT rect = {};
  GetWindowRect(display, &rect);
  const auto styles = static_cast<uintptr_t>(GetWindowLongPtrW(display, GWL_EXSTYLE));
  // The foreground window from before comes from NoteForegroundBeforeMessage, the one after and
  // the focus are read now; a display that took neither shows as "osd" in none of the three.
  return "osd \"" + LinesJoined(Utf8FromWide(WindowTextOf(display))) + "\" window " +
         WindowId(display) + " rect " + RectText(rect) + " exstyle " + Hex(styles) + " monitor " +
         RectText(MonitorRect(hostWindow)) + " foreground-before " +
         Who(foregroundBefore, hostWindow, display) + " foreground-after " +
         Who(GetForegroundWindow(), hostWindow, display) + " focus " +
         Who(GetFocus(), hostWindow, display);
}

// A window can be hidden through ShowWindow or through SetWindowPos, and the second may send no
// WM_SHOWWINDOW, so both messages are looked at. One hide can match twice; the caller's visible
// flag keeps the second from being written.
bool Hides(const CWPRETSTRUCT& message) {
  if (message.message == WM_SHOWWINDOW) return message.wParam == FALSE;
  if (message.message != WM_WINDOWPOSCHANGED) return false;
  const auto* position = reinterpret_cast<const WINDOWPOS*>(message.lParam);
  return (position->flags & SWP_HIDEWINDOW) != 0;
}

// The display was made the active window or given the keyboard focus.
bool Activates(const CWPRETSTRUCT& message) {
  if (message.message == WM_SETFOCUS) return true;
  return message.message == WM_ACTIVATE && LOWORD(message.wParam) != WA_INACTIVE;
}

void NoteDisplayMessage(const CWPRETSTRUCT& message) {
  if (Activates(message)) WriteEvent("osd activated window " + WindowId(message.hwnd));
  if (message.message == WM_SETTEXT) {
    // Only noted here. The line is written by the next ReportDisplayChange, so several texts set
    // in between give one line with the last of them.
    reported.updated = true;
  } else if (Hides(message) && reported.visible && message.hwnd == reported.window) {
    WriteEvent("osd hidden window " + WindowId(message.hwnd));
    reported.visible = false;
  }
}

LRESULT CALLBACK WatchDisplay(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // The hook runs for each message sent to a window of this thread, so the cheap test of the
    // message number comes before the class name is fetched.
    const bool watched = message.message == WM_SETTEXT || message.message == WM_SHOWWINDOW ||
                         message.message == WM_WINDOWPOSCHANGED || message.message == WM_ACTIVATE ||
                         message.message == WM_SETFOCUS;
    if (watched && IsDisplayWindow(message.hwnd)) NoteDisplayMessage(message);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

// The display's window of this process, or null.
HWND FindDisplayWindow() {
  HWND window = nullptr;
  // Each search goes on after the window found last, which passes over displays of the same class
  // that belong to other processes.
  while ((window = FindWindowExW(nullptr, window, kOnScreenDisplayClass, nullptr)) != nullptr) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return window;
  }
  return nullptr;
}

// The system puts a layered window's new picture on screen a moment after the update.
constexpr UINT kCaptureDelayMs = 200;

void CALLBACK SaveCapture(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  // Looked up again because the display may have been hidden, destroyed or replaced during the
  // delay; a hidden one is left without a capture and without an event.
  HWND display = FindDisplayWindow();
  if (display == nullptr || !IsWindowVisible(display)) return;
  if (!CaptureDisplay(display, capturePath)) WriteEvent("osd-bmp blank");
}

void ScheduleCapture() {
  // An empty path turns captures off. Each capture goes to the same path.
  if (!capturePath.empty()) SetTimer(nullptr, 0, kCaptureDelayMs, SaveCapture);
}

}  // namespace

void StartDisplayReport(const std::string& bitmapPath) {
  capturePath = bitmapPath;
  // Hooks this thread only, so a display window is watched only if it was created on the thread
  // that calls this.
  hook = SetWindowsHookExW(WH_CALLWNDPROCRET, WatchDisplay, nullptr, GetCurrentThreadId());
}

void StopDisplayReport() {
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  hook = nullptr;
}

// To be called before the message that may show the display is handled; ShownLine compares this
// window with the one in front afterwards.
void NoteForegroundBeforeMessage() { foregroundBefore = GetForegroundWindow(); }

void ReportDisplayChange(HWND hostWindow) {
  HWND display = FindDisplayWindow();
  const bool visible = display != nullptr && IsWindowVisible(display);
  // A visible display is reported when its text was set, when it was not visible at the last
  // report, or when it is another window than before. Unchanged on all three counts, it gives no
  // line.
  if (visible && (reported.updated || !reported.visible || display != reported.window)) {
    WriteEvent(ShownLine(display, hostWindow));
    ScheduleCapture();
  } else if (!visible && reported.visible) {
    // Catches a display that went without a hide seen by the hook, such as one that was destroyed.
    // When the hook has written the hide, reported.visible is already false and nothing is
    // repeated.
    WriteEvent("osd hidden window " + WindowId(reported.window));
  }
  // A null display leaves the old handle in place: ReportDisplayAfterQuit takes it as the sign
  // that a display existed.
  if (display != nullptr) reported.window = display;
  reported.visible = visible;
  reported.updated = false;
}

void ReportDisplayAfterQuit(HINSTANCE plugin) {
  // A run that never had a display writes no line here.
  if (reported.window == nullptr) return;
  WNDCLASSEXW info = {};
  info.cbSize = sizeof info;
  // The class is looked up under the plugin's instance, so this tells whether the plugin
  // unregistered it; a class can outlast its windows, hence the two separate answers.
  const bool registered = GetClassInfoExW(plugin, kOnScreenDisplayClass, &info) != FALSE;
  WriteEvent(std::string("osd after-quit window ") +
             (FindDisplayWindow() != nullptr ? "present" : "gone") + " class " +
             (registered ? "registered" : "gone"));
  // The next display starts from a clean state and counts as newly shown.
  reported = {};
}
