// The status panel: two controls below the card, kept up to date from IR_GetStatus, whose
// UTF-8 text goes to the controls and the clipboard as UTF-16.
#include "plugin/about/about_status.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "irremote/ir_status.h"
#include "plugin/about/about_box.h"
#include "plugin/about/clipboard_text.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/utf8_text.h"

namespace {

// The panel's layout in dialog units: room for at least eight lines of text across the box
// (the status lines, long ones wrapped: paths, button names), more when the text needs it, and,
// under them at the right, the button.
constexpr int kMarginUnits = 7;
constexpr int kTextHeightUnits = 8 * 8;
constexpr int kGapUnits = 4;
constexpr int kButtonWidthUnits = 64;
constexpr int kButtonHeightUnits = 14;

using StatusText = char[IR_STATUS_MAX_TEXT];

HWND panelDialog = nullptr;
// The status lines on display, so that the control is only written when they change.
StatusText shownLines = "";

void ReadStatus(IrStatusPart part, StatusText& text) {
  text[0] = '\0';
  IR_GetStatus(part, text, sizeof text);
  text[sizeof text - 1] = '\0';  // ends inside the buffer whatever the library wrote
}

SIZE UnitsToPixels(HWND dialog, int width, int height) {
  RECT units = {0, 0, width, height};
  MapDialogRect(dialog, &units);
  return {units.right, units.bottom};
}

void CreateControl(HWND dialog, const wchar_t* className, const wchar_t* text, DWORD style,
                   const RECT& place, int id) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
  HWND control =
      CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                      place.right - place.left, place.bottom - place.top, dialog,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (control == nullptr) return;
  const LRESULT font = SendMessageW(dialog, WM_GETFONT, 0, 0);
  SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
}

// Resizes the window to a client area of width x height, keeping its centre where it was
// but its top inside the work area.
void ResizeClientArea(HWND dialog, LONG width, LONG height) {
  RECT client = {};
  RECT window = {};
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &window);
  const LONG growX = width - client.right;
  const LONG growY = height - client.bottom;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  const LONG top = std::max(window.top - growY / 2, monitor.rcWork.top);
  SetWindowPos(dialog, nullptr, window.left - growX / 2, top, window.right - window.left + growX,
               window.bottom - window.top + growY, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The height in pixels that text takes in control, wrapped at its width as a static control
// wraps it.
LONG WrappedTextHeight(HWND control, const std::wstring& text) {
  RECT place = {};
  GetClientRect(control, &place);
  HDC context = GetDC(control);
  if (context == nullptr) return 0;
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font != nullptr ? SelectObject(context, font) : nullptr;
  DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &place,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  if (previous != nullptr) SelectObject(context, previous);
  ReleaseDC(control, context);
  return place.bottom - place.top;
}

struct ControlShift {
  HWND dialog;
  LONG below;
  LONG by;
};

BOOL CALLBACK ShiftControlBelow(HWND control, LPARAM parameter) {
  const auto& shift = *reinterpret_cast<const ControlShift*>(parameter);
  if (GetParent(control) != shift.dialog) return TRUE;
  RECT place = {};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, shift.dialog, reinterpret_cast<POINT*>(&place), 2);
  if (place.top >= shift.below) {
    SetWindowPos(control, nullptr, place.left, place.top + shift.by, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

// Makes the status text as tall as text needs, at least its first height: the controls under
// it move and the box grows or shrinks with it, so that the last line (the last button) is
// always in sight.
void FitStatusText(HWND dialog, const std::wstring& text) {
  HWND control = GetDlgItem(dialog, kAboutStatusTextId);
  if (control == nullptr) return;
  const LONG least = UnitsToPixels(dialog, 0, kTextHeightUnits).cy;
  const LONG needed = std::max(least, WrappedTextHeight(control, text));
  RECT place = {};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  const LONG by = needed - (place.bottom - place.top);
  if (by == 0) return;
  ControlShift shift = {dialog, place.bottom, by};
  EnumChildWindows(dialog, ShiftControlBelow, reinterpret_cast<LPARAM>(&shift));
  SetWindowPos(control, nullptr, 0, 0, place.right - place.left, needed,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client = {};
  GetClientRect(dialog, &client);
  ResizeClientArea(dialog, client.right, client.bottom + by);
  InvalidateRect(dialog, nullptr, TRUE);
}

const wchar_t* CopyNote(ClipboardResult result) {
  switch (result) {
    case ClipboardResult::kPlaced:
      return L"";
    case ClipboardResult::kInUse:
      return L"Not copied: another program is using the clipboard.";
    case ClipboardResult::kFailed:
      break;
  }
  return L"Not copied: the clipboard refused the text.";
}

}  // namespace

void AddStatusPanel(HWND dialog, SIZE card) {
  if (IR_GetStatus == nullptr) return;
  RECT client = {};
  GetClientRect(dialog, &client);
  // Below the card and below everything of the template (the OK button stays where it is).
  const LONG width = std::max(client.right, card.cx);
  const LONG top = std::max(client.bottom, card.cy);
  const SIZE margin = UnitsToPixels(dialog, kMarginUnits, kMarginUnits);
  const SIZE text = UnitsToPixels(dialog, 0, kTextHeightUnits);
  const SIZE gap = UnitsToPixels(dialog, kGapUnits, kGapUnits);
  const SIZE button = UnitsToPixels(dialog, kButtonWidthUnits, kButtonHeightUnits);
  const RECT textPlace = {margin.cx, top + margin.cy, width - margin.cx, top + margin.cy + text.cy};
  const LONG buttonTop = textPlace.bottom + gap.cy;
  const RECT buttonPlace = {width - margin.cx - button.cx, buttonTop, width - margin.cx,
                            buttonTop + button.cy};
  ResizeClientArea(dialog, width, buttonPlace.bottom + margin.cy);
  CreateControl(dialog, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, textPlace, kAboutStatusTextId);
  CreateControl(dialog, L"BUTTON", L"Copy as lircrc", WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON,
                buttonPlace, kAboutCopyButtonId);
  // Left of the button: what became of a copy that failed.
  const RECT notePlace = {margin.cx, buttonTop, buttonPlace.left - gap.cx, buttonPlace.bottom};
  CreateControl(dialog, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, notePlace, kAboutCopyNoteId);
  panelDialog = dialog;
  shownLines[0] = '\0';
  RefreshStatusPanel();
}

void RefreshStatusPanel() {
  if (panelDialog == nullptr || IR_GetStatus == nullptr) return;
  StatusText lines;
  ReadStatus(IR_STATUS_LINES, lines);
  if (std::strcmp(lines, shownLines) != 0) {
    std::strcpy(shownLines, lines);
    const std::wstring text = WideFromUtf8(lines);
    FitStatusText(panelDialog, text);
    SetDlgItemTextW(panelDialog, kAboutStatusTextId, text.c_str());
  }
  StatusText block;
  ReadStatus(IR_STATUS_LIRCRC_BLOCK, block);
  HWND button = GetDlgItem(panelDialog, kAboutCopyButtonId);
  const bool copyable = block[0] != '\0';
  if (button != nullptr && (IsWindowEnabled(button) != FALSE) != copyable) {
    EnableWindow(button, copyable ? TRUE : FALSE);
  }
}

void CopyLircrcBlock(HWND dialog) {
  if (IR_GetStatus == nullptr) return;
  StatusText block;
  ReadStatus(IR_STATUS_LIRCRC_BLOCK, block);
  if (block[0] == '\0') return;
  const ClipboardResult result = PutTextOnClipboard(dialog, WideFromUtf8(block));
  SetDlgItemTextW(dialog, kAboutCopyNoteId, CopyNote(result));
}

void RemoveStatusPanel(HWND dialog) {
  if (dialog == panelDialog) panelDialog = nullptr;
}
