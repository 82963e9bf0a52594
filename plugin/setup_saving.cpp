// Saving the setup: the changed bindings into the button map and the changed settings into
// settings.ini, each kept byte for byte elsewhere and written through a temporary file with a
// backup; then the library reads both again at once.
#include <cstdlib>
#include <cwchar>

#include "irremote/lirc_address.h"
#include "plugin/file_saving.h"
#include "plugin/ir_library_binding.h"
#include "plugin/settings_document.h"
#include "plugin/setup_dialog.h"
#include "plugin/setup_state.h"
#include "plugin/utf8_text.h"

namespace {

// Writes the setup's unsaved changes to two files, the button map first and then settings.ini, and
// asks the library to reread them. SaveSetup drives both: SaveMap and SaveSettings each build new
// bytes from the bytes last read and pass them to SaveFile, which asks the user when the file
// changed meanwhile. The global setup holds the bytes and values that saves compare against, so
// ReadMapFile and the Server page must have filled it first.
constexpr const wchar_t* kDefaultAddress = L"127.0.0.1:8765";
// Indexed by SetupSettings::position, so the order must stay that of the Server page's list: 0 is
// bottom, 1 top, 2 centre.
constexpr const wchar_t* kPositionWords[] = {L"bottom", L"top", L"centre"};

std::wstring Variable(const wchar_t* name) {
  wchar_t value[MAX_PATH] = L"";
  // The call returns 0 for an unset variable and the size needed for a value too long for the
  // buffer; both give an empty string, never a cut path.
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? L"" : value;
}

// Where the library looks for a map when there is none yet: ZEDO_LIRCRC, else the user's
// application data folder.
std::wstring FirstMapPath() {
  const std::wstring chosen = Variable(L"ZEDO_LIRCRC");
  if (!chosen.empty()) return chosen;
  const std::wstring folder = Variable(L"APPDATA");
  return folder.empty() ? L"" : folder + L"\\Zedo\\lircrc";
}

std::string Utf8FromWide(const std::wstring& text) {
  // With an explicit length the first call counts the bytes without a terminator; empty text gives
  // 0 and so an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

// How a save ended: on disk or nothing to write, not written with the changes still in the window,
// or changes discarded for the file's present contents.
enum class FileSave { kSaved, kKept, kDropped };

// Drops the setup's changes to the bindings and shows the file as it is now.
void ReloadAfterDropping(HWND dialog) {
  ForgetChanges(setup.bindings);
  setup.bindingsText.clear();
  ReadMapFile();
  if (IR_RereadFiles != nullptr) IR_RereadFiles();
  ReloadBindings(dialog);
  ShowSetupMessage(dialog, L"Your changes were dropped: the list shows the file as it is now.");
}

// The file changed on disk since the setup read it: overwrite it, read it again, or neither.
FileSave AskAboutChangedFile(HWND dialog, SetupFile& file, const std::string& bytes,
                             bool dropsBindings) {
  const std::wstring question =
      file.path +
      L"\n\nwas changed by another program after this window read it.\n\nYes: save your "
      L"changes over it (the file as it is now is kept as a .bak file beside it).\nNo: read it "
      L"again and drop your changes here.\nCancel: do neither.";
  const int answer =
      MessageBoxW(dialog, question.c_str(), kSetupTitle, MB_YESNOCANCEL | MB_ICONWARNING);
  if (answer == IDNO && dropsBindings) {
    ReloadAfterDropping(dialog);
    return FileSave::kDropped;
  }
  if (answer != IDYES) return FileSave::kKept;
  // Passing true skips the comparison with file.bytes, so the outcome is now either saved or
  // failed. The new bytes were built from the older contents: the other program's edits survive
  // only in the .bak file.
  const SaveResult result = SaveFileKeepingBackup(file.path, bytes, file.existed, file.bytes, true);
  if (result.outcome == SaveOutcome::kSaved) return FileSave::kSaved;
  MessageBoxW(dialog, result.message.c_str(), kSetupTitle, MB_OK | MB_ICONWARNING);
  ShowSetupMessage(dialog, result.message);
  return FileSave::kKept;
}

FileSave SaveFile(HWND dialog, SetupFile& file, const std::string& bytes, bool dropsBindings) {
  if (file.path.empty()) {
    ShowSetupMessage(dialog, L"Not saved: there is no folder for the file (APPDATA is not set).");
    return FileSave::kKept;
  }
  SaveResult result = SaveFileKeepingBackup(file.path, bytes, file.existed, file.bytes, false);
  FileSave outcome = FileSave::kSaved;
  if (result.outcome == SaveOutcome::kChangedOnDisk) {
    outcome = AskAboutChangedFile(dialog, file, bytes, dropsBindings);
  } else if (result.outcome == SaveOutcome::kFailed) {
    MessageBoxW(dialog, result.message.c_str(), kSetupTitle, MB_OK | MB_ICONWARNING);
    ShowSetupMessage(dialog, result.message);
    outcome = FileSave::kKept;
  }
  if (outcome == FileSave::kSaved) {
    // The written bytes become the new baseline; otherwise a second save would take this one for
    // another program's change. After kDropped, ReadMapFile has already refilled setup.map, which
    // file refers to.
    file.bytes = bytes;
    file.existed = true;
  }
  return outcome;
}

FileSave SaveMap(HWND dialog) {
  if (!HasChanges(setup.bindings)) return FileSave::kSaved;
  const std::string bytes = ApplyChanges(setup.bindings, setup.map.bytes);
  const FileSave outcome = SaveFile(dialog, setup.map, bytes, true);
  if (outcome == FileSave::kSaved) {
    ForgetChanges(setup.bindings);
    RefreshRows(dialog);
  }
  return outcome;
}

// Empty when the settings shown can be saved, else why not.
std::wstring SettingsProblem(const SetupSettings& shown) {
  if (!shown.address.empty()) {
    LircAddress address;
    const char* problem = LircParseAddress(Utf8FromWide(shown.address).c_str(), &address);
    if (problem != nullptr) {
      return L"The server's address cannot be used: " + WideFromUtf8(problem) + L".";
    }
  }
  wchar_t* end = nullptr;
  // Parsing must reach the end of the text: for 1.5s, end stops at the s and the text is refused;
  // 0.4 parses but is below the range.
  const double seconds = std::wcstod(shown.seconds.c_str(), &end);
  if (shown.seconds.empty() || *end != L'\0' || seconds < 0.5 || seconds > 30) {
    return L"The display's seconds are a number from 0.5 to 30, such as 1.5.";
  }
  return L"";
}

// Sets only the values that differ from those read, so one the user left alone is not rewritten in
// the window's shorter form: 1550 ms is shown as 1.5 but stays as the file has it.
std::string SettingsBytes(const SetupSettings& shown) {
  const SetupSettings& read = setup.settings;
  SettingsDocument document(setup.settingsFile.bytes);
  if (shown.address != read.address) {
    document.Set("server", "address",
                 Utf8FromWide(shown.address.empty() ? kDefaultAddress : shown.address));
  }
  if (shown.show != read.show) document.Set("display", "show", shown.show ? "yes" : "no");
  // With nothing selected the position is -1, which must not index kPositionWords.
  if (shown.position != read.position && shown.position >= 0 && shown.position < 3) {
    document.Set("display", "position", Utf8FromWide(kPositionWords[shown.position]));
  }
  if (shown.seconds != read.seconds) {
    document.Set("display", "seconds", Utf8FromWide(shown.seconds));
  }
  return document.bytes();
}

FileSave SaveSettings(HWND dialog) {
  if (!SettingsDiffer(dialog)) return FileSave::kSaved;
  const SetupSettings shown = SettingsShown(dialog);
  const std::wstring problem = SettingsProblem(shown);
  if (!problem.empty()) {
    ShowSetupMessage(dialog, L"Not saved: " + problem);
    return FileSave::kKept;
  }
  const FileSave outcome = SaveFile(dialog, setup.settingsFile, SettingsBytes(shown), false);
  // The shown values become the ones read, so SettingsDiffer is false until the page is edited
  // again.
  if (outcome == FileSave::kSaved) setup.settings = shown;
  return outcome;
}

}  // namespace

void ReadMapFile() {
  // A fresh SetupFile keeps nothing of an earlier read. A missing file leaves empty bytes and
  // existed false, the state a first save compares with the disk.
  setup.map = SetupFile();
  setup.map.path = setup.bindings.mapPath.empty() ? FirstMapPath()
                                                  : WideFromUtf8(setup.bindings.mapPath.c_str());
  std::wstring problem;
  if (!setup.map.path.empty()) {
    ReadWholeFile(setup.map.path, setup.map.bytes, problem, setup.map.existed);
  }
}

bool SaveSetup(HWND dialog) {
  // A number being typed that does not suit its function is not saved in an earlier form.
  if (!ButtonControlsValid(dialog)) return false;
  // Taken before saving: SaveMap forgets the changes, so asking again at the end would give false
  // and choose the wrong message.
  const bool mapChanged = HasChanges(setup.bindings);
  const bool settingsChanged = SettingsDiffer(dialog);
  if (!mapChanged && !settingsChanged) {
    ShowSetupMessage(dialog, L"Nothing to save.");
    return true;
  }
  const FileSave map = SaveMap(dialog);
  // kDropped ends here too, so the message about the dropped changes is not replaced and the
  // settings are not saved.
  if (map != FileSave::kSaved) return false;
  if (SaveSettings(dialog) != FileSave::kSaved) return false;
  if (IR_RereadFiles != nullptr) IR_RereadFiles();
  setup.savedUnread = mapChanged;
  ShowSetupMessage(dialog, mapChanged ? L"Saved to " + setup.map.path + L"." : L"Saved.");
  return true;
}
