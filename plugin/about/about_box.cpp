// config and the about dialog's procedure.
#include "plugin/about/about_box.h"

#include <cwchar>
#include <exception>
#include <iterator>
#include <new>

#include "graphics/graphics_surface.h"
#include "plugin/about/about_status.h"
#include "plugin/plugin_record.h"
#include "plugin/setup/setup_dialog.h"

GraphicsSurface* aboutSurface = nullptr;

namespace {

constexpr WORD kAboutDialogId = 1007;

// Set while config runs; the box's window once it exists. The host's preferences stay usable
// while the modal box is open, so config can be called again from inside it.
bool configRunning = false;
HWND openAboutBox = nullptr;

// The box opens whatever happens here; no exception may unwind into the host.
void LoadAboutPicture(GraphicsSurface& surface, HINSTANCE module) {
  try {
    surface.loadPicture(module, "IMAGE1");
  } catch (const std::exception&) {
    // The surface keeps what it holds (at worst its initial black picture).
  }
}

SIZE CardSize() {
  if (aboutSurface == nullptr) return {0, 0};
  return {aboutSurface->width, aboutSurface->height};
}

// The card at the top left; the rest of the client area (the status panel's, or what a
// larger dialog font leaves uncovered) in the dialog's own background colour.
void PaintBackground(HWND dialog, HDC target) {
  const SIZE card = CardSize();
  BitBlt(target, 0, 0, card.cx, card.cy, aboutSurface->memoryDC, 0, 0, SRCCOPY);
  RECT client = {};
  GetClientRect(dialog, &client);
  const RECT right = {card.cx, 0, client.right, card.cy};
  const RECT below = {0, card.cy, client.right, client.bottom};
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  if (!IsRectEmpty(&right)) FillRect(target, &right, face);
  if (!IsRectEmpty(&below)) FillRect(target, &below, face);
}

RECT ClientRectOf(HWND dialog, HWND control) {
  RECT place = {};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// "Set up…" left of "Copy as lircrc", as large, after it in the tab order; the copy's note
// keeps the room left of both. Only a library that reports its status has a panel and bindings
// to set up.
void AddSetupButton(HWND dialog) {
  HWND copy = GetDlgItem(dialog, kAboutCopyButtonId);
  if (copy == nullptr) return;
  const RECT copyPlace = ClientRectOf(dialog, copy);
  RECT gap = {0, 0, 4, 0};
  MapDialogRect(dialog, &gap);
  const LONG width = copyPlace.right - copyPlace.left;
  const LONG left = copyPlace.left - gap.right - width;
  HWND button = CreateWindowExW(0, L"BUTTON", L"Set &up\u2026",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, left,
                                copyPlace.top, width, copyPlace.bottom - copyPlace.top, dialog,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAboutSetupButtonId)),
                                pluginRecord.moduleInstance, nullptr);
  if (button == nullptr) return;
  SendMessageW(button, WM_SETFONT, static_cast<WPARAM>(SendMessageW(dialog, WM_GETFONT, 0, 0)),
               FALSE);
  SetWindowPos(button, copy, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  HWND note = GetDlgItem(dialog, kAboutCopyNoteId);
  const RECT notePlace = ClientRectOf(dialog, note);
  SetWindowPos(note, nullptr, 0, 0, left - gap.right - notePlace.left,
               notePlace.bottom - notePlace.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnCommand(HWND dialog, WPARAM wParam) {
  const WORD control = LOWORD(wParam);
  if (control == kAboutCopyButtonId && HIWORD(wParam) == BN_CLICKED) {
    CopyLircrcBlock(dialog);
  } else if (control == kAboutSetupButtonId && HIWORD(wParam) == BN_CLICKED) {
    ShowSetup(dialog);
  } else if (control == IDOK || control == IDCANCEL) {
    EndDialog(dialog, 0);
  }
}

bool IsDialog(HWND window) {
  wchar_t className[8] = L"";
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  return std::wcscmp(className, L"#32770") == 0;
}

bool OwnedBy(HWND window, HWND owner) {
  for (HWND above = GetWindow(window, GW_OWNER); above != nullptr;
       above = GetWindow(above, GW_OWNER)) {
    if (above == owner) return true;
  }
  return false;
}

BOOL CALLBACK EndDialogAboveBox(HWND window, LPARAM box) {
  if (IsDialog(window) && OwnedBy(window, reinterpret_cast<HWND>(box))) {
    EndDialog(window, IDCANCEL);
  }
  return TRUE;
}

}  // namespace

void EndAboutBoxAtQuit() {
  if (openAboutBox == nullptr) return;
  EnumThreadWindows(GetCurrentThreadId(), EndDialogAboveBox,
                    reinterpret_cast<LPARAM>(openAboutBox));
  EndDialog(openAboutBox, IDCANCEL);
}

void config() {
  // One box: a second config brings the open one to the front.
  if (configRunning) {
    if (openAboutBox != nullptr) SetForegroundWindow(openAboutBox);
    return;
  }
  configRunning = true;
  const HINSTANCE module = pluginRecord.moduleInstance;
  // Without a surface the box still opens, on the dialog's standard background.
  aboutSurface = new (std::nothrow) GraphicsSurface();
  if (aboutSurface != nullptr) LoadAboutPicture(*aboutSurface, module);
  DialogBoxParamW(module, MAKEINTRESOURCEW(kAboutDialogId), pluginRecord.hostWindow,
                  AboutDialogProc, 0);
  delete aboutSurface;
  aboutSurface = nullptr;
  configRunning = false;
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      openAboutBox = dialog;
      SetWindowTextW(dialog, L"ZEDO Remote");
      AddStatusPanel(dialog, CardSize());
      AddSetupButton(dialog);
      return FALSE;
    case WM_COMMAND:
      OnCommand(dialog, wParam);
      return 0;
    case WM_ERASEBKGND:
      if (aboutSurface == nullptr) return FALSE;
      PaintBackground(dialog, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_DESTROY:
      openAboutBox = nullptr;
      RemoveStatusPanel(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}
