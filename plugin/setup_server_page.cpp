// The Server page: the LIRC server's address as settings.ini gives it, the server's state from
// the library's status, whether ZEDO_LIRC wins, and the on-screen display's settings.
#include <cstdio>
#include <cwchar>
#include <iterator>

#include "irremote/ir_status.h"
#include "irremote/settings_parser.h"
#include "plugin/file_saving.h"
#include "plugin/ir_library_binding.h"
#include "plugin/setup_dialog.h"
#include "plugin/setup_state.h"
#include "plugin/utf8_text.h"

namespace {

// In the order of IrDisplayPosition.
constexpr const wchar_t* kPositions[] = {L"Bottom", L"Top", L"Centre"};

// Empty when APPDATA is unset or too long for the buffer; SaveFile then refuses to save, as it
// does for a map without a path.
std::wstring SettingsPath() {
  wchar_t folder[MAX_PATH] = L"";
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"";
  return std::wstring(folder) + L"\\Zedo\\settings.ini";
}

std::wstring AddressText(const LircAddress& address) {
  const std::wstring host = WideFromUtf8(address.host);
  // An IPv6 host contains colons, and the brackets keep them apart from the port's: ::1 with port
  // 8765 becomes [::1]:8765.
  const bool bracketed = host.find(L':') != std::wstring::npos;
  return (bracketed ? L"[" + host + L"]" : host) + L":" + std::to_wstring(address.port);
}

std::wstring SecondsText(unsigned long milliseconds) {
  wchar_t text[16];
  // Tenths are cut, not rounded: 1550 gives 1 and 550 / 100 = 5, so 1.5. A whole number loses its
  // .0 below, so 2000 gives 2.
  std::swprintf(text, std::size(text), L"%lu.%lu", milliseconds / 1000, milliseconds % 1000 / 100);
  std::wstring seconds = text;
  if (seconds.size() > 2 && seconds.compare(seconds.size() - 2, 2, L".0") == 0) {
    seconds.resize(seconds.size() - 2);
  }
  return seconds;
}

SetupSettings ReadSettings(const std::string& bytes) {
  Settings read;
  // Defaults go in first, so that a key missing from the file, or an empty file, keeps its default
  // value. Without an address the text stays empty, which stands for the default server.
  SettingsDefaults(&read);
  ParseSettings("settings.ini", reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<unsigned>(bytes.size()), &read, nullptr, nullptr);
  SetupSettings settings;
  if (read.hasAddress) settings.address = AddressText(read.address);
  settings.show = read.display.show != 0;
  settings.position = static_cast<int>(read.display.position);
  settings.seconds = SecondsText(read.display.milliseconds);
  return settings;
}

std::wstring ControlText(HWND dialog, int id) {
  wchar_t text[300] = L"";
  // Text beyond 299 characters is cut, leaving room for the terminator.
  GetDlgItemTextW(dialog, id, text, static_cast<int>(std::size(text)));
  return text;
}

// The position is a list index, so the list must already be filled. Setting a text notifies the
// dialog as typing does, which is why InitServerPage sets setup.filling around this call.
void ShowSettings(HWND dialog, const SetupSettings& settings) {
  SetDlgItemTextW(dialog, kSetupAddressId, settings.address.c_str());
  CheckDlgButton(dialog, kSetupShowId, settings.show ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageW(dialog, kSetupPositionId, CB_SETCURSEL, settings.position, 0);
  SetDlgItemTextW(dialog, kSetupSecondsId, settings.seconds.c_str());
}

std::wstring AddressNote() {
  wchar_t variable[300] = L"";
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
  char lines[IR_STATUS_MAX_TEXT] = "";
  if (IR_GetStatus != nullptr) IR_GetStatus(IR_STATUS_LINES, lines, sizeof lines);
  lines[sizeof lines - 1] = '\0';
  const std::string text = lines;
  const std::string name = "Server: ";
  const size_t start = text.find(name);
  if (start == std::string::npos) return L"unknown";
  // For "Server: ready" and a line break, start is 0 and end 13, leaving 13 - 0 - 8 = 5
  // characters, "ready". Without a line break end is npos, and substr stops at the end of the
  // text.
  const size_t end = text.find_first_of("\r\n", start);
  return WideFromUtf8(text.substr(start + name.size(), end - start - name.size()).c_str());
}

}  // namespace

void InitServerPage(HWND dialog) {
  for (const wchar_t* position : kPositions) {
    SendDlgItemMessageW(dialog, kSetupPositionId, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(position));
  }
  setup.settingsFile.path = SettingsPath();
  std::wstring problem;
  ReadWholeFile(setup.settingsFile.path, setup.settingsFile.bytes, problem,
                setup.settingsFile.existed);
  // What is read here is both shown and kept as the baseline for SettingsDiffer, so an untouched
  // page has nothing to save.
  setup.settings = ReadSettings(setup.settingsFile.bytes);
  setup.filling = true;
  ShowSettings(dialog, setup.settings);
  setup.filling = false;
  SetDlgItemTextW(dialog, kSetupAddressNoteId, AddressNote().c_str());
  RefreshServerState(dialog);
}

void RefreshServerState(HWND dialog) {
  const std::wstring line = ServerLine();
  // Sets the text only when it differs, so repeated calls do not redraw an unchanged line.
  if (ControlText(dialog, kSetupServerStateId) != line) {
    SetDlgItemTextW(dialog, kSetupServerStateId, line.c_str());
  }
}

SetupSettings SettingsShown(HWND dialog) {
  SetupSettings settings;
  settings.address = ControlText(dialog, kSetupAddressId);
  settings.show = IsDlgButtonChecked(dialog, kSetupShowId) == BST_CHECKED;
  // CB_GETCURSEL gives -1 when nothing is selected; SettingsBytes skips a position outside 0 to 2.
  settings.position =
      static_cast<int>(SendDlgItemMessageW(dialog, kSetupPositionId, CB_GETCURSEL, 0, 0));
  settings.seconds = ControlText(dialog, kSetupSecondsId);
  return settings;
}

// Compares texts, not values: 1.50 differs from 1.5, while an edit typed back to the original does
// not.
bool SettingsDiffer(HWND dialog) {
  const SetupSettings shown = SettingsShown(dialog);
  const SetupSettings& read = setup.settings;
  return shown.address != read.address || shown.show != read.show ||
         shown.position != read.position || shown.seconds != read.seconds;
}
