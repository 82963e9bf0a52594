// The Server page: the LIRC server's address as settings.ini gives it, the server's state from
// the library's status, whether ZEDO_LIRC wins, and the on-screen display's settings, all read
// from the file that the library names, as the library reads it, with its problems named.
#include <cwchar>
#include <iterator>

#include "irremote/ir_status.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/setup/setup_dialog.h"
#include "plugin/setup/setup_state.h"
#include "plugin/user_files/file_saving.h"
#include "plugin/utf8_text.h"

namespace {

// In the order of IrDisplayPosition.
constexpr const wchar_t* kPositions[] = {L"Bottom", L"Top", L"Centre"};

// At most 299 characters are read; a longer text comes back cut there. An empty or missing control
// gives an empty string.
std::wstring ControlText(HWND dialog, int id) {
  wchar_t text[300] = L"";
  GetDlgItemTextW(dialog, id, text, static_cast<int>(std::size(text)));
  return text;
}

// Puts settings into the page's controls. SetDlgItemTextW sends EN_CHANGE before it returns, so
// filling has to be set around the whole run, or the page's own filling would pass for the user's
// typing. The position is an index into kPositions.
void ShowSettings(SetupState& setup, const SetupSettings& settings) {
  HWND dialog = setup.dialog;
  setup.filling = true;
  SetDlgItemTextW(dialog, kSetupAddressId, WideFromUtf8(settings.address.c_str()).c_str());
  CheckDlgButton(dialog, kSetupShowId, settings.show ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageW(dialog, kSetupPositionId, CB_SETCURSEL, settings.position, 0);
  SetDlgItemTextW(dialog, kSetupSecondsId, WideFromUtf8(settings.seconds.c_str()).c_str());
  setup.filling = false;
}

// The first of the library's problems with the file, and how many more there are.
std::wstring ProblemsText(const std::vector<std::string>& problems) {
  // One line has to do for the whole list: with three problems it gives the first, then " (and 2
  // more)".
  if (problems.empty()) return L"";
  std::wstring text = WideFromUtf8(problems.front().c_str());
  if (problems.size() > 1) text += L" (and " + std::to_wstring(problems.size() - 1) + L" more)";
  return text + L". Shown here as the remote reads it.";
}

std::wstring AddressNote() {
  wchar_t variable[300] = L"";
  // The call returns 0 for a variable that is unset or empty, and otherwise the length without the
  // terminator when the value fits the buffer.
  const DWORD length = GetEnvironmentVariableW(L"ZEDO_LIRC", variable, std::size(variable));
  if (length == 0 || length >= std::size(variable)) {
    return L"Empty: 127.0.0.1:8765, a server on this PC (WinLIRC). Written as host, host:port "
           L"or [IPv6]:port.";
  }
  return L"ZEDO_LIRC is set to " + std::wstring(variable) +
         L": it wins over this address while it is set.";
}

// The status's "Server:" line, without its name.
std::wstring ServerLine() {
  // The buffer starts empty, so that without IR_GetStatus the search below finds nothing and the
  // state is "unknown".
  char lines[IR_STATUS_MAX_TEXT] = "";
  if (IR_GetStatus != nullptr) IR_GetStatus(IR_STATUS_LINES, lines, sizeof lines);
  lines[sizeof lines - 1] = '\0';
  const std::string text = lines;
  const std::string name = "Server: ";
  const size_t start = text.find(name);
  if (start == std::string::npos) return L"unknown";
  // With "Server: connected" and a line end after it, start is 0 and end 17, so 17 - 0 - 8 = 9
  // characters are taken. When no line end follows, end is npos and substr stops at the end of the
  // text.
  const size_t end = text.find_first_of("\r\n", start);
  return WideFromUtf8(text.substr(start + name.size(), end - start - name.size()).c_str());
}

}  // namespace

// The positions go into the box before ReadSettingsFile, which selects one of them: selecting in
// an empty box has no effect. The bindings must be loaded by then too, since the path of
// settings.ini comes from them.
void InitServerPage(SetupState& setup) {
  HWND dialog = setup.dialog;
  for (const wchar_t* position : kPositions) {
    SendDlgItemMessageW(dialog, kSetupPositionId, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(position));
  }
  ReadSettingsFile(setup);
  SetDlgItemTextW(dialog, kSetupAddressNoteId, AddressNote().c_str());
  RefreshServerState(dialog);
}

// Starts from a fresh SetupFile, so nothing of an earlier reading stays, and discards what the
// user typed on the page. The values read become the ones that SettingsDiffer compares with.
void ReadSettingsFile(SetupState& setup) {
  HWND dialog = setup.dialog;
  SetupFile& file = setup.settingsFile;
  file = SetupFile();
  file.path = WideFromUtf8(setup.bindings.settings.path.c_str());
  std::wstring problem;
  if (file.path.empty()) {
    problem = L"The remote's library names no place for settings.ini (APPDATA is not set).";
  } else {
    // A file that does not exist counts as readable, with no bytes; only one that exists and could
    // not be read is marked unreadable.
    file.readable = ReadWholeFile(file.path, file.bytes, problem, file.existed) || !file.existed;
  }
  const SettingsReading reading = ReadSettingsAsLibrary(file.bytes);
  setup.settings = reading.values;
  ShowSettings(setup, setup.settings);
  // A failure to get at the file is shown before any problem with its contents.
  if (problem.empty()) problem = ProblemsText(reading.problems);
  SetDlgItemTextW(dialog, kSetupSettingsProblemId, problem.c_str());
}

void RefreshServerState(HWND dialog) {
  const std::wstring line = ServerLine();
  // Setting the same text again would only repaint the control.
  if (ControlText(dialog, kSetupServerStateId) != line) {
    SetDlgItemTextW(dialog, kSetupServerStateId, line.c_str());
  }
}

// Reads the controls as they stand, without checking the values. The position is -1 when nothing
// is selected in the box.
SetupSettings SettingsShown(HWND dialog) {
  SetupSettings settings;
  settings.address = Utf8FromWide(ControlText(dialog, kSetupAddressId));
  settings.show = IsDlgButtonChecked(dialog, kSetupShowId) == BST_CHECKED;
  settings.position =
      static_cast<int>(SendDlgItemMessageW(dialog, kSetupPositionId, CB_GETCURSEL, 0, 0));
  settings.seconds = Utf8FromWide(ControlText(dialog, kSetupSecondsId));
  return settings;
}

// Compares with the values last read, or last saved, since a save puts the shown values into
// setup.settings.
bool SettingsDiffer(const SetupState& setup) {
  return !(SettingsShown(setup.dialog) == setup.settings);
}
