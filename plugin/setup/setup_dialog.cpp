// The setup's window: its template in memory, the two pages on a tab control, Save and Close.
#include "plugin/setup/setup_dialog.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <iterator>

#include "plugin/setup/dialog_template.h"
#include "plugin/setup/setup_state.h"

namespace {

// The open setup's window, whose DWLP_USER holds its state (owned by ShowSetup while it runs).
HWND openDialog = nullptr;

// How often, at most, the bindings in force and the server's state are read while no press
// arrives: the bindings' text is up to 64 KiB, and the poll ticks every 33 ms.
constexpr DWORD kStatusReadMs = 250;
// The tick count of the last such read. It outlives the window: a setup reopened within 250 ms of
// it waits out the rest before its first read, unless a press comes first.
DWORD lastStatusRead = 0;

// In dialog units, which follow the dialog's font, like the positions below. The margins come out
// of them: Close ends at 298 + 55 = 353, which leaves 7 at the right, as the tabs leave at the
// left.
constexpr short kWidth = 360;
constexpr short kHeight = 250;

// These lists must name each control that its page adds, the labels too, which is why labels have
// ids of their own. A control left out would stay visible on both pages, since ShowPage hides by
// id.
constexpr int kButtonsPageIds[] = {
    1230,       1231,           kSetupPressedId, kSetupListId, 1232,           kSetupFunctionId,
    1233,       kSetupNumberId, kSetupRangeId,   1234,         kSetupRepeatId, kSetupRemoveId,
    kSetupTryId};
constexpr int kServerPageIds[] = {1240,
                                  kSetupAddressId,
                                  kSetupAddressNoteId,
                                  1241,
                                  kSetupServerStateId,
                                  kSetupShowId,
                                  1242,
                                  kSetupPositionId,
                                  1243,
                                  kSetupSecondsId,
                                  1244,
                                  kSetupSettingsProblemId};

// In a label an ampersand marks the access key; kText shows it as it is, as texts set while the
// dialog runs may contain one.
constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kText = SS_LEFT | SS_NOPREFIX;
constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// Each label with an access key comes just before its control: the key of a static text moves the
// focus to the next control that can take it. Something added between the two would steal the key.
void AddButtonsPage(DialogTemplate& dialog) {
  dialog.Add(L"STATIC",
             L"Press a button on the remote: its row is selected, or a new row is added for it. "
             L"While this window is open, presses do not reach the player.",
             1230, kLabel, 14, 26, 332, 16);
  dialog.Add(L"STATIC", L"Pressed: nothing yet", kSetupPressedId, kText, 14, 45, 332, 8);
  dialog.Add(L"STATIC", L"&Buttons:", 1231, kLabel, 14, 57, 80, 8);
  dialog.Add(WC_LISTVIEWW, L"", kSetupListId,
             WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 14, 67, 332,
             92);
  dialog.Add(L"STATIC", L"&Function:", 1232, kLabel, 14, 166, 44, 8);
  // A combo box's height includes its dropped list, so the 160 may reach over the controls below;
  // closed, it takes one line.
  dialog.Add(L"COMBOBOX", L"", kSetupFunctionId, kCombo, 60, 164, 172, 160);
  dialog.Add(L"STATIC", L"N&umber:", 1233, kLabel, 240, 166, 32, 8);
  dialog.Add(L"EDIT", L"", kSetupNumberId, kEdit | ES_NUMBER, 274, 164, 40, 12);
  dialog.Add(L"STATIC", L"", kSetupRangeId, kText, 240, 179, 106, 8);
  dialog.Add(L"STATIC", L"R&epeats:", 1234, kLabel, 14, 184, 44, 8);
  dialog.Add(L"COMBOBOX", L"", kSetupRepeatId, kCombo, 60, 182, 172, 100);
  dialog.Add(L"BUTTON", L"&Remove", kSetupRemoveId, kButton, 60, 200, 60, 14);
  dialog.Add(L"BUTTON", L"&Try", kSetupTryId, kButton, 126, 200, 60, 14);
}

void AddServerPage(DialogTemplate& dialog) {
  dialog.Add(L"STATIC", L"LIRC server &address:", 1240, kLabel, 14, 30, 86, 8);
  dialog.Add(L"EDIT", L"", kSetupAddressId, kEdit, 102, 28, 150, 12);
  dialog.Add(L"STATIC", L"", kSetupAddressNoteId, kText, 102, 43, 244, 16);
  dialog.Add(L"STATIC", L"Now:", 1241, kLabel, 14, 62, 86, 8);
  dialog.Add(L"STATIC", L"", kSetupServerStateId, kText, 102, 62, 244, 24);
  // An automatic check box has already changed its tick when BN_CLICKED arrives, so a handler
  // reads the new state.
  dialog.Add(L"BUTTON", L"Sho&w what a press does on screen", kSetupShowId,
             BS_AUTOCHECKBOX | WS_TABSTOP, 14, 96, 200, 10);
  dialog.Add(L"STATIC", L"&Position:", 1242, kLabel, 14, 114, 44, 8);
  dialog.Add(L"COMBOBOX", L"", kSetupPositionId, kCombo, 60, 112, 80, 60);
  dialog.Add(L"STATIC", L"Se&conds:", 1243, kLabel, 14, 132, 44, 8);
  // Without ES_NUMBER, unlike the function's number: that style would refuse the decimal point of
  // 0.5.
  dialog.Add(L"EDIT", L"", kSetupSecondsId, kEdit, 60, 130, 34, 12);
  dialog.Add(L"STATIC", L"from 0.5 to 30", 1244, kLabel, 100, 132, 80, 8);
  dialog.Add(L"STATIC", L"", kSetupSettingsProblemId, kText, 14, 150, 332, 40);
}

// Both pages lie on the same area, between the tabs and the message line, and ShowPage decides
// which one is seen. The message, Save and Close belong to neither page and stay visible.
DialogTemplate BuildTemplate() {
  DialogTemplate dialog(kSetupTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                        kWidth, kHeight);
  // Its tabs as buttons: the pages lie on the dialog's own background.
  dialog.Add(WC_TABCONTROLW, L"", kSetupTabsId, WS_TABSTOP | TCS_BUTTONS, 7, 7, 346, 14);
  AddButtonsPage(dialog);
  AddServerPage(dialog);
  dialog.Add(L"STATIC", L"", kSetupMessageId, kText, 7, 224, 224, 20);
  dialog.Add(L"BUTTON", L"&Save", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 238, 228, 55, 14);
  dialog.Add(L"BUTTON", L"Close", IDCANCEL, kButton, 298, 228, 55, 14);
  return dialog;
}

template <size_t count>
void ShowControls(HWND dialog, const int (&ids)[count], bool shown) {
  for (const int id : ids) ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

// The page is the tab's index, in the order in which AddTabs inserts the names; reordering the
// names there means changing the numbers here.
void ShowPage(HWND dialog, int page) {
  ShowControls(dialog, kButtonsPageIds, page == 0);
  ShowControls(dialog, kServerPageIds, page == 1);
}

void AddTabs(HWND dialog) {
  HWND tabs = GetDlgItem(dialog, kSetupTabsId);
  const wchar_t* names[] = {L"Buttons", L"Server and display"};
  for (int index = 0; index < static_cast<int>(std::size(names)); ++index) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    // The structure also serves for reading a tab's text, so its pointer is not const; inserting
    // only copies from it.
    item.pszText = const_cast<wchar_t*>(names[index]);
    SendMessageW(tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
  }
  // Inserting tabs sends no TCN_SELCHANGE, so the first page has to be shown by hand, or both
  // would overlap until the first click.
  ShowPage(dialog, 0);
}

bool HasUnsavedChanges(const SetupState& setup) {
  return HasChanges(setup.bindings) || SettingsDiffer(setup);
}

// Close, asking first about changes not saved.
void Close(SetupState& setup) {
  HWND dialog = setup.dialog;
  // Before the comparison, so that the question is about what is still unsaved once a running save
  // has ended.
  WaitForSave(setup);
  if (HasUnsavedChanges(setup)) {
    const int answer = MessageBoxW(dialog, L"Save the changes before closing?", kSetupTitle,
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    // A save that does not succeed keeps the window open with the edits in it. No goes on to
    // EndDialog and drops them.
    if (answer == IDYES && !SaveSetup(setup)) return;
  }
  EndDialog(dialog, 0);
}

// Whether a control's notification is the user's edit: a typed text, another choice, a
// ticked box, a removal.
bool IsEdit(int control, int code) {
  // Notification codes are unique only within a control class: BN_CLICKED is 0, which other
  // controls can send as well, so a click is also checked by its id. Try is a click that does not
  // count as an edit.
  if (code == EN_CHANGE || code == CBN_SELCHANGE) return true;
  return code == BN_CLICKED && (control == kSetupShowId || control == kSetupRemoveId);
}

// Close and Save are tested before the filling flag, so they work at any time. The flag holds back
// the rest while the program itself sets the controls, as setting an edit's text sends EN_CHANGE
// just as typing does.
void OnCommand(SetupState& setup, int control, int code) {
  HWND dialog = setup.dialog;
  if (control == IDCANCEL) {
    Close(setup);
  } else if (control == IDOK) {
    StartSaving(setup);
  } else if (!setup.filling) {
    // What the message said ("Saved.") no longer holds after an edit.
    if (IsEdit(control, code)) ShowSetupMessage(dialog, L"");
    OnButtonsCommand(setup, control, code);
  }
}

void OnNotify(SetupState& setup, const NMHDR& header) {
  HWND dialog = setup.dialog;
  if (header.idFrom == kSetupTabsId && header.code == TCN_SELCHANGE) {
    // TCN_SELCHANGE comes after the selection has moved, so the tab control already answers with
    // the new page.
    ShowPage(dialog, static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
  } else if (header.idFrom == kSetupListId) {
    OnListNotify(setup, header);
  }
}

SetupState* StateOf(HWND dialog) {
  return reinterpret_cast<SetupState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

INT_PTR CALLBACK SetupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Here lParam is the pointer that ShowSetup gave to DialogBoxIndirectParamW. It is stored before
  // StateOf runs, so that this same message already finds its state.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  // Messages before WM_INITDIALOG (its creation, its font) find no state yet.
  SetupState* state = StateOf(dialog);
  if (state == nullptr) return FALSE;
  SetupState& setup = *state;
  switch (message) {
    case WM_INITDIALOG:
      // The window goes into the state first, because the pages' set-up below receives only the
      // state.
      setup.dialog = dialog;
      openDialog = dialog;
      AddTabs(dialog);
      InitButtonsPage(setup);
      InitServerPage(setup);
      return TRUE;
    case WM_COMMAND:
      OnCommand(setup, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      OnNotify(setup, *reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case kSetupSaveDoneMessage:
      OnSaveDone(setup);
      return TRUE;
    case WM_DESTROY:
      // The thread is joined while the window and the state still exist: after this message
      // ShowSetup can return, and its local state goes with it. This also covers a window
      // destroyed without passing through Close.
      JoinSaveThread(setup);
      setup.dialog = nullptr;
      openDialog = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void ShowSetup(HWND owner) {
  if (openDialog != nullptr) return;
  // The list view's and the tab control's classes must be registered before the dialog is created,
  // or creating it from the template fails.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  DialogTemplate dialog = BuildTemplate();
  const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  // The state can live on the stack because the call below returns only when the dialog has ended.
  // Meanwhile its own message loop runs, through which SetupTick can still be reached.
  SetupState setup;
  DialogBoxIndirectParamW(module, dialog.get(), owner, SetupDialogProc,
                          reinterpret_cast<LPARAM>(&setup));
}

bool SetupIsOpen() { return openDialog != nullptr; }

// The presses at every tick; the bindings and the server's state after a press, which may come
// with a new reading, else a few times a second (a save's or another program's change shows
// within kStatusReadMs).
void SetupTick() {
  if (openDialog == nullptr) return;
  SetupState& setup = *StateOf(openDialog);
  const bool pressed = TakeLearnedPresses(setup);
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps to 0: from 100 ms before the
  // wrap to 100 ms after it gives 200, still too early. With ticks 33 ms apart, the eighth (264
  // ms) is the first to read.
  if (!pressed && now - lastStatusRead < kStatusReadMs) return;
  lastStatusRead = now;
  ReloadBindings(setup);
  RefreshServerState(setup.dialog);
}
