// The Buttons page: the list of bindings, the press that selects or adds a row, the function,
// number and repeat policy of the selected row, Remove and Try.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdlib>
#include <iterator>
#include <optional>

#include "irremote/ir_learning.h"
#include "irremote/ir_status.h"
#include "plugin/ir_library_binding.h"
#include "plugin/on_screen_display.h"
#include "plugin/plugin_record.h"
#include "plugin/remote_key_dispatch.h"
#include "plugin/setup_dialog.h"
#include "plugin/setup_functions.h"
#include "plugin/setup_state.h"
#include "plugin/utf8_text.h"

namespace {

// How a held button acts, as the pair that a binding stores. PolicyData packs it into the item
// data of the repeat box.
struct RepeatPolicy {
  uint32_t repeat;
  uint32_t delay;
};

// The policies offered; a row's own, when it is another, is offered too.
constexpr RepeatPolicy kRepeatPolicies[] = {{0, 0}, {1, 0}, {1, 2}, {2, 0}};

// The width is in dialog units, which AddColumns turns into pixels.
struct Column {
  const wchar_t* title;
  int widthUnits;
};

// ShowRow fills the cells by number, 0 to 4, in this order.
constexpr Column kColumns[] = {
    {L"Remote", 46}, {L"Button", 64}, {L"What it does", 98}, {L"Repeats", 58}, {L"From", 62}};

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The search starts before the first item, and -1 comes back when none is selected. The result is
// used directly as an index into setup.bindings.rows, so the list must keep the order of the rows
// and must not be sorted.
int SelectedRow(HWND dialog) {
  return static_cast<int>(SendMessageW(Control(dialog, kSetupListId), LVM_GETNEXTITEM,
                                       static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The part after the last slash of either kind; a path without one is returned whole.
std::wstring FileName(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path.c_str());
  const size_t slash = wide.find_last_of(L"\\/");
  return slash == std::wstring::npos ? wide : wide.substr(slash + 1);
}

std::wstring FromText(const SetupRow& row) {
  std::wstring from = L"new";
  if (row.line != 0) {
    from = FileName(setup.bindings.map.path) + L" line " + std::to_wstring(row.line);
  } else if (row.builtIn) {
    from = L"built in";
  }
  return row.changed ? from + L", changed" : from;
}

std::wstring WhatText(const SetupRow& row) {
  if (row.binding.config.empty()) return L"(not bound: choose a function)";
  return DescribeConfig(row.binding.config);
}

void SetCell(HWND list, int row, int column, const std::wstring& text) {
  LVITEMW item = {};
  item.iSubItem = column;
  // The const_cast is for the structure's type only: the control copies the text when it is set
  // and does not write to it.
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

// Draws one row, adding its item first when the list has none for it yet. The index must be that
// of an existing row, and new rows must be shown in order, since an item inserted beyond the end
// goes to the end and the cells would then miss it.
void ShowRow(HWND dialog, int index) {
  HWND list = Control(dialog, kSetupListId);
  const SetupRow& row = setup.bindings.rows[static_cast<size_t>(index)];
  if (index >= static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0))) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  SetCell(list, index, 0, WideFromUtf8(row.binding.remote.c_str()));
  SetCell(list, index, 1, WideFromUtf8(row.binding.button.c_str()));
  SetCell(list, index, 2, WhatText(row));
  SetCell(list, index, 3, DescribeRepeat(row.binding.repeat, row.binding.delay));
  SetCell(list, index, 4, FromText(row));
}

// Needed after a removal, when the rows behind the removed one have moved up. Emptying the list
// also drops the selection, so callers follow with ShowSelectedRow.
void ShowAllRows(HWND dialog) {
  HWND list = Control(dialog, kSetupListId);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t index = 0; index < setup.bindings.rows.size(); ++index) {
    ShowRow(dialog, static_cast<int>(index));
  }
}

void AddColumns(HWND dialog) {
  HWND list = Control(dialog, kSetupListId);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int index = 0; index < static_cast<int>(std::size(kColumns)); ++index) {
    RECT units = {0, 0, kColumns[index].widthUnits, 0};
    // MapDialogRect converts by the dialog's font, so the columns keep their proportions to the
    // text when the font or its scaling differs.
    MapDialogRect(dialog, &units);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = units.right;
    column.pszText = const_cast<wchar_t*>(kColumns[index].title);
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
  }
}

// The items are added in the order of the function list, so an item's index is also the function's
// index. FunctionShown and ShowSelectedRow both depend on this.
void AddFunctionChoices(HWND dialog) {
  HWND combo = Control(dialog, kSetupFunctionId);
  for (size_t index = 0; index < SetupFunctionCount(); ++index) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SetupFunctionAt(index)->words));
  }
}

// Repeat above, delay in the low 16 bits: {1, 2} gives 65536 + 2 = 65538, which ApplyControls
// splits again into 1 and 2. The delay must fit in 16 bits, or it would run into the repeat.
LPARAM PolicyData(uint32_t repeat, uint32_t delay) {
  return static_cast<LPARAM>((static_cast<uint64_t>(repeat) << 16) | delay);
}

// Rebuilt for each selected row, because a policy outside the table is offered only for the row
// that has it. With no row the offered policies are listed and none is selected.
void FillRepeatChoices(HWND dialog, const SetupRow* row) {
  HWND combo = Control(dialog, kSetupRepeatId);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  int selected = -1;
  for (const RepeatPolicy& policy : kRepeatPolicies) {
    const std::wstring text = DescribeRepeat(policy.repeat, policy.delay);
    const auto index = static_cast<int>(
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    SendMessageW(combo, CB_SETITEMDATA, index, PolicyData(policy.repeat, policy.delay));
    if (row != nullptr && row->binding.repeat == policy.repeat &&
        row->binding.delay == policy.delay) {
      selected = index;
    }
  }
  // A row with {3, 1}, say, matches none of the table's policies. Without this item the box would
  // show no choice, and the next edit of the row would set its policy to {0, 0}.
  if (row != nullptr && selected < 0) {
    const std::wstring text = DescribeRepeat(row->binding.repeat, row->binding.delay);
    selected = static_cast<int>(
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    SendMessageW(combo, CB_SETITEMDATA, selected,
                 PolicyData(row->binding.repeat, row->binding.delay));
  }
  SendMessageW(combo, CB_SETCURSEL, selected, 0);
}

// Null when nothing is chosen: CB_GETCURSEL gives -1 then, which must not be turned into an index.
const SetupFunction* FunctionShown(HWND dialog) {
  const auto index = SendMessageW(Control(dialog, kSetupFunctionId), CB_GETCURSEL, 0, 0);
  return index < 0 ? nullptr : SetupFunctionAt(static_cast<size_t>(index));
}

// The number field follows the function: enabled only for one that takes a number, with its
// unit and range beside it.
void ShowNumberFor(HWND dialog, const SetupFunction* function) {
  const bool takesNumber = function != nullptr && NumberUseOf(*function) != NumberUse::kNone;
  EnableWindow(Control(dialog, kSetupNumberId), takesNumber ? TRUE : FALSE);
  SetDlgItemTextW(dialog, kSetupRangeId, takesNumber ? NumberRangeText(*function).c_str() : L"");
}

// The number field is left out, since it depends on the function as well as on the row;
// ShowNumberFor sets it.
void EnableRowControls(HWND dialog, bool rowSelected) {
  for (const int id : {kSetupFunctionId, kSetupRepeatId, kSetupRemoveId, kSetupTryId}) {
    EnableWindow(Control(dialog, id), rowSelected ? TRUE : FALSE);
  }
}

// The controls below the list show the selected row.
void ShowSelectedRow(HWND dialog) {
  const int selected = SelectedRow(dialog);
  const SetupRow* row =
      selected < 0 ? nullptr : &setup.bindings.rows[static_cast<size_t>(selected)];
  // Setting the number's text sends EN_CHANGE at once. Taken for the user's typing, it would lead
  // to ApplyControls while the function is already the new row's and the repeat box still shows
  // the old one's policy, and so change the row.
  setup.filling = true;
  std::optional<ChosenFunction> chosen;
  // A row without a function gives no entry, which clears the function box and the number.
  if (row != nullptr) chosen = ChosenFunctionOf(row->binding.config);
  SendMessageW(Control(dialog, kSetupFunctionId), CB_SETCURSEL,
               chosen ? static_cast<WPARAM>(chosen->index) : static_cast<WPARAM>(-1), 0);
  // The sign belongs to the function's entry, so "seek -10" shows just 10 here.
  const std::wstring number =
      chosen && chosen->number ? std::to_wstring(*chosen->number) : std::wstring();
  SetDlgItemTextW(dialog, kSetupNumberId, number.c_str());
  ShowNumberFor(dialog, chosen ? SetupFunctionAt(chosen->index) : nullptr);
  FillRepeatChoices(dialog, row);
  EnableRowControls(dialog, row != nullptr);
  if (row == nullptr) EnableWindow(Control(dialog, kSetupNumberId), FALSE);
  setup.filling = false;
}

// Selects the row, scrolls to it and fills the controls. The list sends no notification when the
// row was selected already, so ShowSelectedRow is called here rather than left to OnListNotify.
void SelectRow(HWND dialog, int index) {
  HWND list = Control(dialog, kSetupListId);
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
  SendMessageW(list, LVM_ENSUREVISIBLE, index, FALSE);
  ShowSelectedRow(dialog);
}

// An empty field is no number, which is not the same as 0: some functions may go without one. Up
// to 15 characters are read, and a value too large for wcstoul becomes 4294967295, which is left
// to NumberProblem to judge.
std::optional<uint32_t> NumberShown(HWND dialog) {
  wchar_t text[16] = L"";
  GetDlgItemTextW(dialog, kSetupNumberId, text, static_cast<int>(std::size(text)));
  if (text[0] == L'\0') return std::nullopt;
  return static_cast<uint32_t>(std::wcstoul(text, nullptr, 10));
}

// The config value of the controls; an empty one after saying why it cannot be used.
std::string ConfigShown(HWND dialog) {
  const SetupFunction* function = FunctionShown(dialog);
  if (function == nullptr) return "";
  const std::optional<uint32_t> number = NumberShown(dialog);
  const std::wstring problem = NumberProblem(*function, number);
  // Shown even when empty, so that the message about an earlier number goes away once the number
  // suits.
  ShowSetupMessage(dialog, problem);
  if (!problem.empty()) return "";
  return ConfigOf(*function, number);
}

// The selected row takes what the controls show.
void ApplyControls(HWND dialog) {
  // Runs at each edit and changes the row in memory only; the file is written on Save.
  const int selected = SelectedRow(dialog);
  if (selected < 0) return;
  const std::string config = ConfigShown(dialog);
  // While the number does not suit the function, for instance when it has just been cleared, the
  // row keeps its last usable value. ButtonControlsValid stops a save in that state.
  if (config.empty()) return;
  HWND repeat = Control(dialog, kSetupRepeatId);
  const LRESULT choice = SendMessageW(repeat, CB_GETCURSEL, 0, 0);
  // With no policy chosen, repeat and delay both become 0.
  const auto policy =
      choice < 0 ? 0 : static_cast<uint64_t>(SendMessageW(repeat, CB_GETITEMDATA, choice, 0));
  ChangeRow(setup.bindings, static_cast<size_t>(selected), config,
            static_cast<uint32_t>(policy >> 16), static_cast<uint32_t>(policy & 0xFFFF));
  ShowRow(dialog, selected);
}

// A row of the map or a new one disappears, while a built-in one stays and shows that it does
// nothing. The list is rebuilt in either case, so no row is selected afterwards and the controls
// are disabled.
void RemoveSelected(HWND dialog) {
  const int selected = SelectedRow(dialog);
  if (selected < 0 || !RemoveRow(setup.bindings, static_cast<size_t>(selected))) return;
  ShowAllRows(dialog);
  ShowSelectedRow(dialog);
}

// Try: the function performed once on the player, as a press would, display included.
void TrySelected(HWND dialog) {
  // Taken from the controls, not from the row, and the row is left as it is. Nothing is performed
  // when the number does not suit or the value gives no key code, as "nothing" does.
  const std::string config = ConfigShown(dialog);
  const std::optional<uint32_t> result = config.empty() ? std::nullopt : KeyResultOf(config);
  if (!result) return;
  PerformRemoteKey(pluginRecord.hostWindow, *result);
}

std::string ReadBindingsText() {
  // Static to keep a large buffer off the stack; it is shared by all calls, so they must stay on
  // one thread.
  static char text[IR_STATUS_MAX_BINDINGS_TEXT];
  // The buffer still holds the last call's text, which would otherwise be returned again if the
  // library wrote nothing.
  text[0] = '\0';
  if (IR_GetStatus != nullptr) IR_GetStatus(IR_STATUS_BINDINGS, text, sizeof text);
  text[sizeof text - 1] = '\0';
  return text;
}

// Replaces all the rows and with them any unsaved changes, so a caller must first make sure that
// there are none. The text is kept for ReloadBindings to compare with.
void LoadBindings(HWND dialog, const std::string& text) {
  setup.bindingsText = text;
  setup.bindings = ReadSetupBindings(text);
  ShowAllRows(dialog);
  ShowSelectedRow(dialog);
}

// One press: "REMOTE<TAB>BUTTON<TAB>REPEAT".
void OnLearnedPress(HWND dialog, const std::string& press) {
  const size_t firstTab = press.find('\t');
  if (firstTab == std::string::npos) return;
  const size_t secondTab = press.find('\t', firstTab + 1);
  // For "A", tab, "B", tab, "0" the tabs are at 1 and 3, so the button has 3 - 1 - 1 = 1
  // character. Without a second tab, the button runs to the end of the text.
  const std::string remote = press.substr(0, firstTab);
  const std::string button = press.substr(firstTab + 1, secondTab - firstTab - 1);
  const size_t count = setup.bindings.rows.size();
  const size_t index = RowForPress(setup.bindings, remote, button);
  // RowForPress gives just an index; a grown count tells that the row is new and has no item in
  // the list yet, which SelectRow needs.
  if (setup.bindings.rows.size() != count) ShowRow(dialog, static_cast<int>(index));
  SelectRow(dialog, static_cast<int>(index));
  SetDlgItemTextW(
      dialog, kSetupPressedId,
      (L"Pressed: " + WideFromUtf8(remote.c_str()) + L" " + WideFromUtf8(button.c_str())).c_str());
}

}  // namespace

// The order matters: the cells need their columns, selecting a function needs the filled box, and
// ReadMapFile takes the map's path from the bindings loaded before it.
void InitButtonsPage(HWND dialog) {
  AddColumns(dialog);
  AddFunctionChoices(dialog);
  LoadBindings(dialog, ReadBindingsText());
  ReadMapFile();
  if (IR_LearnPress == nullptr) {
    SetDlgItemTextW(dialog, kSetupPressedId,
                    L"This IR library cannot learn buttons: presses are not shown here.");
  }
}

// The function and repeat boxes report CBN_SELCHANGE only for the user's choice, not for
// CB_SETCURSEL. EN_CHANGE comes for text set by the program too, which is what setup.filling is
// for.
void OnButtonsCommand(HWND dialog, int control, int code) {
  if (control == kSetupFunctionId && code == CBN_SELCHANGE) {
    ShowNumberFor(dialog, FunctionShown(dialog));
    ApplyControls(dialog);
  } else if ((control == kSetupRepeatId && code == CBN_SELCHANGE) ||
             (control == kSetupNumberId && code == EN_CHANGE)) {
    ApplyControls(dialog);
  } else if (control == kSetupRemoveId && code == BN_CLICKED) {
    RemoveSelected(dialog);
  } else if (control == kSetupTryId && code == BN_CLICKED) {
    TrySelected(dialog);
  }
}

void OnListNotify(HWND dialog, const NMHDR& header) {
  if (header.code != LVN_ITEMCHANGED || setup.filling) return;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  // The notification also comes for a mere change of focus. A row going from focused and selected
  // (3) to focused (1) differs in bit 2, LVIS_SELECTED, and counts; one that only gains or loses
  // the focus does not.
  if ((change.uChanged & LVIF_STATE) != 0 &&
      ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0) {
    ShowSelectedRow(dialog);
  }
}

// The bindings read again when the library's differ from those shown, unless the user has
// changes that are not saved yet.
void ReloadBindings(HWND dialog) {
  const std::string text = ReadBindingsText();
  // An equal text leaves the list alone, and with it the user's selection. The remembered text is
  // not updated while changes are unsaved, so a new list is still noticed once they are saved or
  // dropped.
  if (text == setup.bindingsText || HasChanges(setup.bindings)) return;
  LoadBindings(dialog, text);
  // The library's list has changed after a save that wrote the map, so the save is confirmed here,
  // once, rather than when the file was written.
  if (setup.savedUnread) {
    setup.savedUnread = false;
    ShowSetupMessage(dialog, L"Saved. The remote uses the new buttons now.");
    ShowOnScreen(pluginRecord.hostWindow, {L"Remote buttons saved"});
  }
}

void TakeLearnedPresses(HWND dialog) {
  if (IR_LearnPress == nullptr) return;
  char press[IR_LEARNED_PRESS_MAX_TEXT];
  // Takes every waiting press until the library has none left. With several, each gets its row and
  // the last one stays selected.
  while (IR_LearnPress(press, sizeof press) != 0) {
    press[sizeof press - 1] = '\0';
    OnLearnedPress(dialog, press);
  }
}

// Redraws the cells in place instead of rebuilding the list, so the selection survives. Selecting
// the row again also brings the controls below in line with it.
void RefreshRows(HWND dialog) {
  const int selected = SelectedRow(dialog);
  for (size_t index = 0; index < setup.bindings.rows.size(); ++index) {
    ShowRow(dialog, static_cast<int>(index));
  }
  if (selected >= 0) SelectRow(dialog, selected);
}

bool ButtonControlsValid(HWND dialog) {
  const SetupFunction* function = FunctionShown(dialog);
  // Without a row or a function the controls hold nothing that a save would take, so they do not
  // stand in its way.
  if (SelectedRow(dialog) < 0 || function == nullptr) return true;
  const std::wstring problem = NumberProblem(*function, NumberShown(dialog));
  if (!problem.empty()) ShowSetupMessage(dialog, L"Not saved: " + problem);
  return problem.empty();
}

// Replaces the message shown before; an empty text clears it.
void ShowSetupMessage(HWND dialog, const std::wstring& text) {
  SetDlgItemTextW(dialog, kSetupMessageId, text.c_str());
}
