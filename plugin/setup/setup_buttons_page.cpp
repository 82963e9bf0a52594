// The Buttons page: the list of bindings, the press that selects or adds a row, the function,
// number and repeat policy of the selected row, Remove and Try.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <iterator>
#include <optional>
#include <vector>

#include "irremote/ir_learning.h"
#include "irremote/ir_status.h"
#include "plugin/display/on_screen_display.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/plugin_record.h"
#include "plugin/remote_key_dispatch.h"
#include "plugin/setup/setup_dialog.h"
#include "plugin/setup/setup_functions.h"
#include "plugin/setup/setup_state.h"
#include "plugin/utf8_text.h"

namespace {

struct RepeatPolicy {
  uint32_t repeat;
  uint32_t delay;
};

// The policies offered; a row's own, when it is another, is offered too.
constexpr RepeatPolicy kRepeatPolicies[] = {{0, 0}, {1, 0}, {1, 2}, {2, 0}};

// The policies of the Repeats list, in its order: a choice is found by its index, since a
// policy packed into the item's data would not fit a 32-bit LPARAM.
std::vector<RepeatPolicy> offeredPolicies;

// Text in the Number field that is not a number counts as one beyond every function's range,
// so that it is refused in the same words.
constexpr uint32_t kBeyondEveryRange = 65536;
// The Number field's length: every range ends at 65535 or below.
constexpr WPARAM kNumberDigits = 5;

struct Column {
  const wchar_t* title;
  int widthUnits;
};

constexpr Column kColumns[] = {
    {L"Remote", 46}, {L"Button", 64}, {L"What it does", 98}, {L"Repeats", 58}, {L"From", 62}};

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

int SelectedRow(HWND dialog) {
  return static_cast<int>(SendMessageW(Control(dialog, kSetupListId), LVM_GETNEXTITEM,
                                       static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::wstring FileName(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path.c_str());
  const size_t slash = wide.find_last_of(L"\\/");
  return slash == std::wstring::npos ? wide : wide.substr(slash + 1);
}

std::wstring FromText(const SetupState& setup, const SetupRow& row) {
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
  const std::wstring words = DescribeConfig(row.binding.config);
  return ConfigProblem(row.binding.config).empty() ? words : words + L" (not valid: see Number)";
}

void SetCell(HWND list, int row, int column, const std::wstring& text) {
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void ShowRow(SetupState& setup, int index) {
  HWND dialog = setup.dialog;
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
  SetCell(list, index, 4, FromText(setup, row));
}

void ShowAllRows(SetupState& setup) {
  HWND dialog = setup.dialog;
  HWND list = Control(dialog, kSetupListId);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t index = 0; index < setup.bindings.rows.size(); ++index) {
    ShowRow(setup, static_cast<int>(index));
  }
}

void AddColumns(HWND dialog) {
  HWND list = Control(dialog, kSetupListId);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int index = 0; index < static_cast<int>(std::size(kColumns)); ++index) {
    RECT units = {0, 0, kColumns[index].widthUnits, 0};
    MapDialogRect(dialog, &units);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = units.right;
    column.pszText = const_cast<wchar_t*>(kColumns[index].title);
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
  }
}

void AddFunctionChoices(HWND dialog) {
  HWND combo = Control(dialog, kSetupFunctionId);
  for (size_t index = 0; index < SetupFunctionCount(); ++index) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SetupFunctionAt(index)->words));
  }
}

void FillRepeatChoices(HWND dialog, const SetupRow* row) {
  offeredPolicies.assign(std::begin(kRepeatPolicies), std::end(kRepeatPolicies));
  int selected = -1;
  for (size_t index = 0; row != nullptr && index < offeredPolicies.size(); ++index) {
    const RepeatPolicy& policy = offeredPolicies[index];
    if (row->binding.repeat == policy.repeat && row->binding.delay == policy.delay) {
      selected = static_cast<int>(index);
    }
  }
  if (row != nullptr && selected < 0) {
    selected = static_cast<int>(offeredPolicies.size());
    offeredPolicies.push_back({row->binding.repeat, row->binding.delay});
  }
  HWND combo = Control(dialog, kSetupRepeatId);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const RepeatPolicy& policy : offeredPolicies) {
    const std::wstring text = DescribeRepeat(policy.repeat, policy.delay);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The policy chosen in the Repeats list; once per press when none is.
RepeatPolicy PolicyShown(HWND dialog) {
  const LRESULT choice = SendMessageW(Control(dialog, kSetupRepeatId), CB_GETCURSEL, 0, 0);
  if (choice < 0 || static_cast<size_t>(choice) >= offeredPolicies.size()) return {0, 0};
  return offeredPolicies[static_cast<size_t>(choice)];
}

const SetupFunction* FunctionShown(HWND dialog) {
  const auto index = SendMessageW(Control(dialog, kSetupFunctionId), CB_GETCURSEL, 0, 0);
  return index < 0 ? nullptr : SetupFunctionAt(static_cast<size_t>(index));
}

// A control disabled while it has the focus would leave the keyboard nowhere (Tab, Escape and
// the mnemonics dead until a click): the focus moves to the list first.
void EnableControl(HWND dialog, int id, bool enabled) {
  HWND control = Control(dialog, id);
  if (!enabled && GetFocus() == control) {
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(dialog, kSetupListId)),
                 TRUE);
  }
  EnableWindow(control, enabled ? TRUE : FALSE);
}

// The number field follows the function: enabled only for one that takes a number, with its
// unit and range beside it.
void ShowNumberFor(HWND dialog, const SetupFunction* function) {
  const bool takesNumber = function != nullptr && NumberUseOf(*function) != NumberUse::kNone;
  EnableControl(dialog, kSetupNumberId, takesNumber);
  SetDlgItemTextW(dialog, kSetupRangeId, takesNumber ? NumberRangeText(*function).c_str() : L"");
}

void EnableRowControls(HWND dialog, bool rowSelected) {
  for (const int id : {kSetupFunctionId, kSetupRepeatId, kSetupRemoveId, kSetupTryId}) {
    EnableControl(dialog, id, rowSelected);
  }
}

// The controls below the list show the selected row.
void ShowSelectedRow(SetupState& setup) {
  HWND dialog = setup.dialog;
  const int selected = SelectedRow(dialog);
  const SetupRow* row =
      selected < 0 ? nullptr : &setup.bindings.rows[static_cast<size_t>(selected)];
  setup.filling = true;
  std::optional<ChosenFunction> chosen;
  if (row != nullptr) chosen = ChosenFunctionOf(row->binding.config);
  SendMessageW(Control(dialog, kSetupFunctionId), CB_SETCURSEL,
               chosen ? static_cast<WPARAM>(chosen->index) : static_cast<WPARAM>(-1), 0);
  const std::wstring number =
      chosen && chosen->number ? std::to_wstring(*chosen->number) : std::wstring();
  SetDlgItemTextW(dialog, kSetupNumberId, number.c_str());
  ShowNumberFor(dialog, chosen ? SetupFunctionAt(chosen->index) : nullptr);
  FillRepeatChoices(dialog, row);
  EnableRowControls(dialog, row != nullptr);
  if (row == nullptr) EnableControl(dialog, kSetupNumberId, false);
  setup.filling = false;
}

void SelectRow(SetupState& setup, int index) {
  HWND dialog = setup.dialog;
  HWND list = Control(dialog, kSetupListId);
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
  SendMessageW(list, LVM_ENSUREVISIBLE, index, FALSE);
  ShowSelectedRow(setup);
}

std::optional<uint32_t> NumberShown(HWND dialog) {
  wchar_t text[16] = L"";
  GetDlgItemTextW(dialog, kSetupNumberId, text, static_cast<int>(std::size(text)));
  if (text[0] == L'\0') return std::nullopt;
  uint32_t number = 0;
  for (const wchar_t* digit = text; *digit != L'\0'; ++digit) {
    if (*digit < L'0' || *digit > L'9' || number >= kBeyondEveryRange) return kBeyondEveryRange;
    number = number * 10 + static_cast<uint32_t>(*digit - L'0');
  }
  return number;
}

// The config value of the controls, whether or not its number suits (empty without a function);
// says why it cannot be saved when it does not.
std::string ConfigShown(HWND dialog) {
  const SetupFunction* function = FunctionShown(dialog);
  if (function == nullptr) return "";
  const std::optional<uint32_t> number = NumberShown(dialog);
  ShowSetupMessage(dialog, NumberProblem(*function, number));
  return ConfigOf(*function, number);
}

// The selected row takes what the controls show, a number that does not suit included: the row
// never keeps an earlier form of what is being typed, and Save refuses it until it suits.
void ApplyControls(SetupState& setup) {
  HWND dialog = setup.dialog;
  const int selected = SelectedRow(dialog);
  if (selected < 0) return;
  const std::string config = ConfigShown(dialog);
  if (config.empty()) return;
  const RepeatPolicy policy = PolicyShown(dialog);
  ChangeRow(setup.bindings, static_cast<size_t>(selected), config, policy.repeat, policy.delay);
  ShowRow(setup, selected);
}

// The row that takes a removed one's place is selected, or the one above it at the end.
void RemoveSelected(SetupState& setup) {
  HWND dialog = setup.dialog;
  const int selected = SelectedRow(dialog);
  if (selected < 0 || !RemoveRow(setup.bindings, static_cast<size_t>(selected))) return;
  ShowAllRows(setup);
  const int count = static_cast<int>(setup.bindings.rows.size());
  if (count > 0) {
    SelectRow(setup, selected < count ? selected : count - 1);
  } else {
    ShowSelectedRow(setup);
  }
}

// Try: the function performed once on the player, as a press would, display included.
void TrySelected(HWND dialog) {
  const std::string config = ConfigShown(dialog);
  if (config.empty() || !ConfigProblem(config).empty()) return;
  const std::optional<uint32_t> result = KeyResultOf(config);
  if (!result) return;
  PerformRemoteKey(pluginRecord.hostWindow, *result);
}

// The row of remote's button; -1 when none is.
int RowOf(const SetupState& setup, const std::string& remote, const std::string& button) {
  for (size_t index = 0; index < setup.bindings.rows.size(); ++index) {
    const LircrcBinding& binding = setup.bindings.rows[index].binding;
    if (binding.remote == remote && binding.button == button) return static_cast<int>(index);
  }
  return -1;
}

bool ListDroppedDown(HWND dialog) {
  for (const int id : {kSetupFunctionId, kSetupRepeatId}) {
    if (SendMessageW(Control(dialog, id), CB_GETDROPPEDSTATE, 0, 0) != FALSE) return true;
  }
  return false;
}

std::string ReadBindingsText() {
  static char text[IR_STATUS_MAX_BINDINGS_TEXT];
  text[0] = '\0';
  if (IR_GetStatus != nullptr) IR_GetStatus(IR_STATUS_BINDINGS, text, sizeof text);
  text[sizeof text - 1] = '\0';
  return text;
}

// The bindings read anew; the selected row stays selected where the same remote's button is
// still listed.
void LoadBindings(SetupState& setup, const std::string& text) {
  HWND dialog = setup.dialog;
  const int selected = SelectedRow(dialog);
  LircrcBinding kept;
  if (selected >= 0) kept = setup.bindings.rows[static_cast<size_t>(selected)].binding;
  setup.bindingsText = text;
  setup.bindings = ReadSetupBindings(text);
  ShowAllRows(setup);
  const int found = selected < 0 ? -1 : RowOf(setup, kept.remote, kept.button);
  if (found >= 0) {
    SelectRow(setup, found);
  } else {
    ShowSelectedRow(setup);
  }
}

// One press: "REMOTE<TAB>BUTTON<TAB>REPEAT".
void OnLearnedPress(SetupState& setup, const std::string& press) {
  HWND dialog = setup.dialog;
  const size_t firstTab = press.find('\t');
  if (firstTab == std::string::npos) return;
  const size_t secondTab = press.find('\t', firstTab + 1);
  const std::string remote = press.substr(0, firstTab);
  const std::string button = press.substr(firstTab + 1, secondTab - firstTab - 1);
  const size_t count = setup.bindings.rows.size();
  const size_t index = RowForPress(setup.bindings, remote, button);
  if (setup.bindings.rows.size() != count) ShowRow(setup, static_cast<int>(index));
  SelectRow(setup, static_cast<int>(index));
  SetDlgItemTextW(
      dialog, kSetupPressedId,
      (L"Pressed: " + WideFromUtf8(remote.c_str()) + L" " + WideFromUtf8(button.c_str())).c_str());
}

}  // namespace

void InitButtonsPage(SetupState& setup) {
  HWND dialog = setup.dialog;
  AddColumns(dialog);
  SendMessageW(Control(dialog, kSetupNumberId), EM_LIMITTEXT, kNumberDigits, 0);
  AddFunctionChoices(dialog);
  LoadBindings(setup, ReadBindingsText());
  ReadMapFile(setup);
  if (IR_LearnPress == nullptr) {
    SetDlgItemTextW(dialog, kSetupPressedId,
                    L"This IR library cannot learn buttons: presses are not shown here.");
  }
}

void OnButtonsCommand(SetupState& setup, int control, int code) {
  HWND dialog = setup.dialog;
  if (control == kSetupFunctionId && code == CBN_SELCHANGE) {
    // Another function starts without a number: the previous one's would not mean the same.
    setup.filling = true;
    SetDlgItemTextW(dialog, kSetupNumberId, L"");
    setup.filling = false;
    ShowNumberFor(dialog, FunctionShown(dialog));
    ApplyControls(setup);
  } else if ((control == kSetupRepeatId && code == CBN_SELCHANGE) ||
             (control == kSetupNumberId && code == EN_CHANGE)) {
    ApplyControls(setup);
  } else if (control == kSetupRemoveId && code == BN_CLICKED) {
    RemoveSelected(setup);
  } else if (control == kSetupTryId && code == BN_CLICKED) {
    TrySelected(dialog);
  }
}

void OnListNotify(SetupState& setup, const NMHDR& header) {
  if (header.code != LVN_ITEMCHANGED || setup.filling) return;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if ((change.uChanged & LVIF_STATE) != 0 &&
      ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0) {
    ShowSelectedRow(setup);
  }
}

// The bindings read again when the library's differ from those shown, unless the user has
// changes that are not saved yet; not while a list is dropped down, whose choices a reload
// would replace under the pointer: the next reading after it closes does it.
void ReloadBindings(SetupState& setup) {
  HWND dialog = setup.dialog;
  if (ListDroppedDown(dialog)) return;
  const std::string text = ReadBindingsText();
  if (text == setup.bindingsText || HasChanges(setup.bindings)) return;
  LoadBindings(setup, text);
  if (setup.savedUnread) {
    setup.savedUnread = false;
    ShowSetupMessage(dialog, L"Saved. The remote uses the new buttons now.");
    ShowOnScreen(pluginRecord.hostWindow, {L"Remote buttons saved"});
  }
}

bool TakeLearnedPresses(SetupState& setup) {
  if (IR_LearnPress == nullptr) return false;
  bool taken = false;
  char press[IR_LEARNED_PRESS_MAX_TEXT];
  while (IR_LearnPress(press, sizeof press) != 0) {
    press[sizeof press - 1] = '\0';
    OnLearnedPress(setup, press);
    taken = true;
  }
  return taken;
}

void RefreshRows(SetupState& setup) {
  HWND dialog = setup.dialog;
  const int selected = SelectedRow(dialog);
  for (size_t index = 0; index < setup.bindings.rows.size(); ++index) {
    ShowRow(setup, static_cast<int>(index));
  }
  if (selected >= 0) SelectRow(setup, selected);
}

// Every changed row's number must suit its function; the first that does not is selected, with
// why.
bool ButtonControlsValid(SetupState& setup) {
  HWND dialog = setup.dialog;
  for (size_t index = 0; index < setup.bindings.rows.size(); ++index) {
    const SetupRow& row = setup.bindings.rows[index];
    if (!row.changed) continue;
    const std::wstring problem = ConfigProblem(row.binding.config);
    if (problem.empty()) continue;
    SelectRow(setup, static_cast<int>(index));
    ShowSetupMessage(dialog, L"Not saved: " + problem);
    return false;
  }
  return true;
}

void ShowSetupMessage(HWND dialog, const std::wstring& text) {
  SetDlgItemTextW(dialog, kSetupMessageId, text.c_str());
}
