// What a person driving the dialogs sees: the buttons' places and the setup's labels.
#include "host/by_hand_report.h"

#include <string>

#include "host/event_log.h"
#include "host/utf8_text.h"

namespace {

// Hook and timer callbacks take no argument of the caller's, so the dialog they work on reaches
// them through these variables.
HHOOK labelHook = nullptr;
HWND labelDialog = nullptr;
HWND dialogToWrite = nullptr;

std::string ClassName(HWND window) {
  char name[32] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The buffer has one place more than the text for the terminating null; resizing to the count
// copied drops it again, and a window without text gives an empty string.
std::string Text(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

bool IsPushButton(HWND control) {
  if (ClassName(control) != "Button") return false;
  // Check boxes, radio buttons and group boxes are of class "Button" too; only the type bits of
  // the style tell them from push buttons.
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

BOOL CALLBACK WriteButton(HWND control, LPARAM dialog) {
  // Its own style: the dialog itself is not visible yet while it is being activated.
  const bool shown = (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
  if (!IsPushButton(control) || !shown) return TRUE;
  RECT rect = {};
  GetWindowRect(control, &rect);
  // The centre is the mean of the edges in whole pixels: left 100 and right 175 give 137.
  WriteEvent("dialog-button " + Text(reinterpret_cast<HWND>(dialog)) + "|" + Text(control) + " " +
             std::to_string((rect.left + rect.right) / 2) + " " +
             std::to_string((rect.top + rect.bottom) / 2));
  return TRUE;
}

// After the control has handled WM_SETTEXT: its text is the new one.
LRESULT CALLBACK WatchLabels(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_SETTEXT && labelDialog != nullptr &&
      GetParent(message->hwnd) == labelDialog && ClassName(message->hwnd) == "Static") {
    WriteEvent("setup-label " + std::to_string(GetDlgCtrlID(message->hwnd)) + " " +
               EscapeLineBreaks(Text(message->hwnd)));
  }
  return CallNextHookEx(labelHook, code, wParam, lParam);
}

void CALLBACK WriteButtonsOnceShown(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer repeats until it is killed, so killing it first makes this a single report.
  KillTimer(nullptr, timer);
  // The dialog may have been closed before the timer fired.
  if (IsWindow(dialogToWrite)) {
    EnumChildWindows(dialogToWrite, WriteButton, reinterpret_cast<LPARAM>(dialogToWrite));
  }
  dialogToWrite = nullptr;
}

}  // namespace

void WriteDialogButtons(HWND dialog) {
  dialogToWrite = dialog;
  // With no window, the timer is served by whichever message loop this thread runs next, the
  // dialog's own modal loop included.
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, WriteButtonsOnceShown);
}

void StartLabelReport(HWND setup) {
  labelDialog = setup;
  // A second start keeps the installed hook and only changes the dialog it watches.
  if (labelHook == nullptr) {
    labelHook = SetWindowsHookExW(WH_CALLWNDPROCRET, WatchLabels, nullptr, GetCurrentThreadId());
  }
}

void StopLabelReport() {
  if (labelHook != nullptr) UnhookWindowsHookEx(labelHook);
  labelHook = nullptr;
  labelDialog = nullptr;
}
