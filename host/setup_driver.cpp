// The setup's script: one step per timer tick, a press waiting for the setup to show it.
#include "host/setup_driver.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/bitmap_file.h"
#include "host/client_capture.h"
#include "host/event_log.h"
#include "host/host_window.h"
#include "host/utf8_text.h"
#include "plugin/setup/setup_dialog.h"

namespace {

constexpr UINT kStepMs = 20;
// How long a step may wait for the setup: far beyond a poll tick on a loaded machine.
constexpr DWORD kWaitLimitMs = 10000;

// The window that every step acts on; NextStep stops its timer once this window is gone.
HWND setupWindow = nullptr;
std::vector<std::string> steps;
size_t nextStep = 0;
// Holds for one message box: TakeMessageBoxAnswer sets it back to IDOK.
int boxAnswer = IDOK;
unsigned releasedPresses = 0;
// While a step waits: what it waits for, since when.
std::string awaitedPrefix;
bool waitingForPress = false;
// One start time serves all three kinds of wait, as the next step begins only after the current
// wait has ended.
DWORD waitStart = 0;
// Set while a step runs: a message box that it opens runs a loop of its own, in which the
// step timer must not start the next step.
bool stepRunning = false;
// Set at the script's end, so that later ticks do not post the close again.
bool closeAsked = false;
// Set after Save is clicked, until the save's thread is done (Save enabled again).
bool waitingForSave = false;
// A file held open by "hold", so that no other program can open it.
HANDLE heldFile = INVALID_HANDLE_VALUE;

// Steps separated by ";"; a backslash before one keeps it within its step.
std::vector<std::string> SplitSteps(const std::string& script) {
  std::vector<std::string> split;
  std::string step;
  // Runs one past the last character, so that the final step is stored without a closing ";".
  // Empty steps are dropped: "address a\;b;;save" gives "address a;b" and "save".
  for (size_t index = 0; index <= script.size(); ++index) {
    if (index < script.size() && script[index] == '\\' && index + 1 < script.size() &&
        script[index + 1] == ';') {
      step += ';';
      ++index;
    } else if (index == script.size() || script[index] == ';') {
      if (!step.empty()) split.push_back(step);
      step.clear();
    } else {
      step += script[index];
    }
  }
  return split;
}

std::wstring ControlText(int id) {
  HWND control = GetDlgItem(setupWindow, id);
  // One more than the reported length, for the terminator; the string is then cut to the
  // characters really copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Sent, not posted: the call returns only when the setup has handled the click, including any
// message box it opened meanwhile.
void Click(int id) {
  SendMessageW(setupWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(setupWindow, id)));
}

void Choose(int id, const std::string& words) {
  HWND combo = GetDlgItem(setupWindow, id);
  const std::wstring wide = WideFromUtf8(words);
  // The search covers the whole list and compares the entire text, ignoring case, so part of a
  // choice's words finds nothing.
  const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(wide.c_str()));
  if (index == CB_ERR) {
    WriteEvent("setup-no-choice " + words);
    return;
  }
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  // CB_SETCURSEL does not notify the parent, so the message that a user's choice would cause is
  // sent by hand.
  SendMessageW(setupWindow, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

void SetText(int id, const std::string& text) {
  SetDlgItemTextW(setupWindow, id, WideFromUtf8(text).c_str());
}

// The page number counts from 0. TCM_SETCURSEL sends no TCN_SELCHANGE, so the setup is told
// separately to change pages.
void ShowPage(int page) {
  HWND tabs = GetDlgItem(setupWindow, kSetupTabsId);
  SendMessageW(tabs, TCM_SETCURSEL, page, 0);
  NMHDR header = {tabs, static_cast<UINT_PTR>(kSetupTabsId), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(setupWindow, WM_NOTIFY, kSetupTabsId, reinterpret_cast<LPARAM>(&header));
}

std::string CellText(HWND list, int row, int column) {
  wchar_t text[512] = L"";
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  // The size includes the terminator, so a cell's text is cut after 511 characters.
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return Utf8FromWide(text);
}

void WriteRows() {
  HWND list = GetDlgItem(setupWindow, kSetupListId);
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    std::string line = "setup-row ";
    for (int column = 0; column < 5; ++column) {
      line += (column > 0 ? " | " : "") + CellText(list, row, column);
    }
    const bool selected =
        (SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    WriteEvent(line + (selected ? " (selected)" : ""));
  }
}

void Capture(const std::string& path) {
  // Repaints the window and its children before returning, so that the capture does not show an
  // outdated state.
  RedrawWindow(setupWindow, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  CapturedPixels captured;
  if (CaptureClientArea(setupWindow, captured)) {
    WriteBitmapFile(path, captured.pixels.data(), captured.width, captured.height);
  }
  // Written whether or not the capture succeeded.
  WriteEvent("setup-capture " + std::to_string(captured.width) + "x" +
             std::to_string(captured.height));
}

// \n in text as a line feed.
std::string Unescaped(const std::string& text) {
  std::string bytes;
  for (size_t index = 0; index < text.size(); ++index) {
    if (text[index] == '\\' && index + 1 < text.size() && text[index + 1] == 'n') {
      bytes += '\n';
      ++index;
    } else {
      bytes += text[index];
    }
  }
  return bytes;
}

// The first "=" ends the path, so the text may hold more of them. Only the text is unescaped; a \n
// within the path stays a backslash and an n. An existing file is replaced.
void WriteFileBehind(const std::string& argument) {
  const size_t equals = argument.find('=');
  const std::string bytes = Unescaped(argument.substr(equals + 1));
  HANDLE file = CreateFileW(WideFromUtf8(argument.substr(0, equals)).c_str(), GENERIC_WRITE, 0,
                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (file != INVALID_HANDLE_VALUE) {
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
}

void Hold(const std::string& path) {
  // The share mode of 0 makes other attempts to open the file fail until Release closes the
  // handle. The file must already exist.
  heldFile = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  WriteEvent(heldFile == INVALID_HANDLE_VALUE ? "setup-hold-failed" : "setup-held");
}

void Release() {
  if (heldFile != INVALID_HANDLE_VALUE) CloseHandle(heldFile);
  // Marks that nothing is held, so a second release does not close the handle again.
  heldFile = INVALID_HANDLE_VALUE;
}

// The Server page as shown: address | show | position | seconds | the settings' problem.
void WriteSettings() {
  HWND position = GetDlgItem(setupWindow, kSetupPositionId);
  const LRESULT chosen = SendMessageW(position, CB_GETCURSEL, 0, 0);
  wchar_t positionText[64] = L"";
  // With no choice made the index is CB_ERR, which is negative, and the position is written as
  // empty text.
  if (chosen >= 0)
    SendMessageW(position, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(positionText));
  const bool shown = IsDlgButtonChecked(setupWindow, kSetupShowId) == BST_CHECKED;
  WriteEvent("setup-settings " + Utf8FromWide(ControlText(kSetupAddressId)) + " | " +
             (shown ? "show" : "hide") + " | " + Utf8FromWide(positionText) + " | " +
             Utf8FromWide(ControlText(kSetupSecondsId)) + " | " +
             Utf8FromWide(ControlText(kSetupSettingsProblemId)));
}

// The next press that the setup shows, with the label emptied until it does.
void WaitForPress() {
  // With the old text gone, StillWaiting can take any text in the label as the awaited press.
  SetDlgItemTextW(setupWindow, kSetupPressedId, L"");
  waitingForPress = true;
  waitStart = GetTickCount();
}

// The count is a running total for the whole process and is not reset by a new script: the first
// press sets "1", the next "2".
void ReleasePress() {
  char count[16];
  std::snprintf(count, sizeof count, "%u", ++releasedPresses);
  SetEnvironmentVariableA("ZEDO_FAKE_LEARN_RELEASED", count);
  WaitForPress();
}

// Any word other than yes, no and cancel means OK.
int AnswerId(const std::string& word) {
  if (word == "yes") return IDYES;
  if (word == "no") return IDNO;
  return word == "cancel" ? IDCANCEL : IDOK;
}

void RunValueStep(const std::string& name, const std::string& value) {
  if (name == "function") {
    Choose(kSetupFunctionId, value);
  } else if (name == "repeat") {
    Choose(kSetupRepeatId, value);
  } else if (name == "position") {
    Choose(kSetupPositionId, value);
  } else if (name == "drop-down" || name == "close-up") {
    // As a click on its arrow would: the list of choices open, or closed again.
    const int id = value == "repeat" ? kSetupRepeatId : kSetupFunctionId;
    SendDlgItemMessageW(setupWindow, id, CB_SHOWDROPDOWN, name == "drop-down" ? TRUE : FALSE, 0);
  } else if (name == "number") {
    SetText(kSetupNumberId, value);
  } else if (name == "address") {
    SetText(kSetupAddressId, value);
  } else if (name == "seconds") {
    SetText(kSetupSecondsId, value);
  } else if (name == "show") {
    CheckDlgButton(setupWindow, kSetupShowId, value == "yes" ? BST_CHECKED : BST_UNCHECKED);
  } else if (name == "answer") {
    boxAnswer = AnswerId(value);
  } else if (name == "page") {
    // Any value other than server shows the first page.
    ShowPage(value == "server" ? 1 : 0);
  } else if (name == "wait-message") {
    // Returns at once; StillWaiting compares the message on later ticks, so the setup's loop keeps
    // running meanwhile.
    awaitedPrefix = value;
    waitStart = GetTickCount();
  } else if (name == "write-file") {
    WriteFileBehind(value);
  } else if (name == "hold") {
    Hold(value);
  } else if (name == "capture") {
    Capture(value);
  } else {
    WriteEvent("setup-unknown-step " + name);
  }
}

// Splits at the first blank only, so that a value may contain blanks: "function Next track" is the
// name "function" with the value "Next track".
void RunStep(const std::string& step) {
  const size_t blank = step.find(' ');
  const std::string name = step.substr(0, blank);
  if (blank != std::string::npos) return RunValueStep(name, step.substr(blank + 1));
  if (name == "press") {
    ReleasePress();
  } else if (name == "wait-press") {
    WaitForPress();
  } else if (name == "remove") {
    Click(kSetupRemoveId);
  } else if (name == "try") {
    Click(kSetupTryId);
  } else if (name == "save") {
    Click(IDOK);
    // Set after the click has been handled. The wait ends on the first tick that finds Save
    // enabled, so the next step does not run during the save.
    waitingForSave = true;
    waitStart = GetTickCount();
  } else if (name == "release") {
    Release();
  } else if (name == "settings") {
    WriteSettings();
  } else if (name == "close") {
    Click(IDCANCEL);
  } else if (name == "close-player") {
    // Two steps up the chain of owners: from the setup to the about box, and from there to the
    // main window.
    PostPlayerClose(GetWindow(GetWindow(setupWindow, GW_OWNER), GW_OWNER));
  } else if (name == "escape" || name == "enter") {
    HWND focus = GetFocus();
    const WPARAM key = name == "escape" ? VK_ESCAPE : VK_RETURN;
    // Posted, so that the key passes through the modal loop as a typed key would, rather than
    // straight into the control's procedure.
    PostMessageW(focus != nullptr ? focus : setupWindow, WM_KEYDOWN, key, 0x00010001);
  } else if (name == "rows") {
    WriteRows();
  } else if (name == "message") {
    WriteEvent("setup-message " + Utf8FromWide(ControlText(kSetupMessageId)));
  } else if (name == "server") {
    WriteEvent("setup-server " + Utf8FromWide(ControlText(kSetupServerStateId)));
    WriteEvent("setup-address-note " + Utf8FromWide(ControlText(kSetupAddressNoteId)));
  } else {
    // Names without a value end here too: "address" alone empties the address field, and an
    // unknown name is reported.
    RunValueStep(name, "");
  }
}

// Whether a waiting step is still waiting; it writes its result once it ends.
bool StillWaiting() {
  // The unsigned difference stays right when GetTickCount wraps: from 0xFFFFFF00 to 0x00000100 is
  // 512 ms.
  const bool late = GetTickCount() - waitStart > kWaitLimitMs;
  if (waitingForSave) {
    // A disabled Save button means that the save is still running; after the time limit the script
    // goes on and reports it as unfinished.
    if (!IsWindowEnabled(GetDlgItem(setupWindow, IDOK)) && !late) return true;
    waitingForSave = false;
    if (late) WriteEvent("setup-save-unfinished");
    return false;
  }
  if (waitingForPress) {
    const std::wstring shown = ControlText(kSetupPressedId);
    if (shown.empty() && !late) return true;
    waitingForPress = false;
    WriteEvent(shown.empty() ? "setup-press-missed" : "setup-pressed " + Utf8FromWide(shown));
    return false;
  }
  if (!awaitedPrefix.empty()) {
    const std::string message = Utf8FromWide(ControlText(kSetupMessageId));
    // Tests whether the message starts with the awaited text. When time runs out, the message
    // shown at that moment is written, so the event lines reveal the difference.
    if (message.rfind(awaitedPrefix, 0) != 0 && !late) return true;
    WriteEvent("setup-message " + message);
    awaitedPrefix.clear();
  }
  return false;
}

// Runs on the host's thread, called by whichever message loop is active there. The window is
// checked first, because a step or the user may have closed the setup.
void CALLBACK NextStep(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!IsWindow(setupWindow)) {
    KillTimer(nullptr, timer);
    return;
  }
  // StillWaiting comes after the check of stepRunning, so that a tick inside a step's own message
  // loop cannot end a wait or write its result early. When a wait ends, the next step runs in the
  // same tick.
  if (stepRunning || StillWaiting() || closeAsked) return;
  if (nextStep < steps.size()) {
    stepRunning = true;
    // The index moves on before the step runs, so the step is not repeated whatever happens inside
    // it.
    RunStep(steps[nextStep++]);
    stepRunning = false;
    return;
  }
  // The script's end: the setup closes without saving what is left.
  closeAsked = true;
  // Answers a message box that the close may open with No. The close is posted, so this timer call
  // returns before the setup handles it.
  boxAnswer = IDNO;
  PostMessageW(setupWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace

void StartSetupScript(HWND setup, const std::string& script) {
  setupWindow = setup;
  steps = SplitSteps(script);
  nextStep = 0;
  closeAsked = false;
  // An earlier setup may have closed during its save, which leaves the flag set; it would hold up
  // this script's first step.
  waitingForSave = false;
  char caption[128] = "";
  GetWindowTextA(setup, caption, sizeof caption);
  WriteEvent(std::string("setup-open ") + caption);
  // A timer without a window: its ticks come through this thread's message loop, so nothing runs
  // until the setup's loop does.
  SetTimer(nullptr, 0, kStepMs, NextStep);
}

// Hands out the answer once, so that a later box gets OK unless another step sets it.
int TakeMessageBoxAnswer() {
  const int answer = boxAnswer;
  boxAnswer = IDOK;
  return answer;
}
