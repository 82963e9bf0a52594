// The status panel: two controls below the card, kept up to date from IR_GetStatus, whose
// UTF-8 text goes to the controls and the clipboard as UTF-16.
#include "plugin/about/about_status.h"

#include <algorithm>
#include <cstring>

#include "irremote/ir_status.h"
#include "plugin/about/about_box.h"
#include "plugin/about/clipboard_text.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/utf8_text.h"

namespace {

// The panel's layout in dialog units: room for eight lines of text across the box (up to six
// status lines, long ones wrapped: paths, button names) and, under them at the right, the
// button.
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
    SetDlgItemTextW(panelDialog, kAboutStatusTextId, WideFromUtf8(lines).c_str());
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
