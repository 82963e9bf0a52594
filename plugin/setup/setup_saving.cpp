// Saving the setup: the changed bindings into the button map and the changed settings into
// settings.ini, each applied to the file as it is at Save time and kept byte for byte elsewhere.
// The file work runs on a thread of its own; the dialog says "Saving..." meanwhile and asks its
// questions (a file changed behind it) on its own thread, then lets the work go on. Then the
// library reads both files again at once.
#include <memory>

#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/setup/setup_dialog.h"
#include "plugin/setup/setup_file_save.h"
#include "plugin/setup/setup_state.h"
#include "plugin/user_files/file_saving.h"
#include "plugin/utf8_text.h"

namespace {

// A save under way: the jobs (map first, then settings.ini), run in order on the thread until
// one does not end in the file being as the user wants it.
struct SaveRun {
  HWND dialog = nullptr;
  std::vector<FileSaveJob> jobs;
  std::vector<FileSaveResult> results;
};

HANDLE saveThread = nullptr;
std::unique_ptr<SaveRun> running;
// Whether a file was written in this save, and whether it was the map.
bool wroteAny = false;
bool wroteMap = false;
bool focusOnSave = false;

DWORD WINAPI RunSave(void* context) {
  SaveRun& run = *static_cast<SaveRun*>(context);
  for (const FileSaveJob& job : run.jobs) {
    run.results.push_back(SaveFileChanges(job));
    const FileSaveOutcome outcome = run.results.back().outcome;
    if (outcome != FileSaveOutcome::kSaved && outcome != FileSaveOutcome::kUnchanged) break;
  }
  PostMessageW(run.dialog, kSetupSaveDoneMessage, 0, 0);
  return 0;
}

FileSaveJob JobFor(const SetupFile& file) {
  FileSaveJob job;
  job.path = file.path;
  job.readBytes = file.bytes;
  job.readExisted = file.existed;
  job.readReadable = file.readable;
  return job;
}

std::vector<FileSaveJob> PendingJobs(SetupState& setup) {
  HWND dialog = setup.dialog;
  std::vector<FileSaveJob> jobs;
  if (HasChanges(setup.bindings)) {
    FileSaveJob job = JobFor(setup.map);
    job.changes = setup.bindings.changes;
    jobs.push_back(std::move(job));
  }
  if (SettingsDiffer(setup)) {
    FileSaveJob job = JobFor(setup.settingsFile);
    job.isMap = false;
    job.read = setup.settings;
    job.shown = SettingsShown(dialog);
    jobs.push_back(std::move(job));
  }
  return jobs;
}

void ShowSaving(HWND dialog, bool saving) {
  HWND save = GetDlgItem(dialog, IDOK);
  if (saving) {
    focusOnSave = GetFocus() == save;
    ShowSetupMessage(dialog, L"Saving...");
  }
  EnableWindow(save, saving ? FALSE : TRUE);
  if (!saving && focusOnSave)
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(save), TRUE);
}

// Starts the jobs on the save's thread; false when it could not be started.
bool Start(SetupState& setup, std::vector<FileSaveJob> jobs) {
  HWND dialog = setup.dialog;
  running = std::make_unique<SaveRun>();
  running->dialog = dialog;
  running->jobs = std::move(jobs);
  saveThread = CreateThread(nullptr, 0, RunSave, running.get(), 0, nullptr);
  if (saveThread == nullptr) {
    running.reset();
    ShowSetupMessage(dialog, L"Not saved: the save could not be started.");
    return false;
  }
  setup.saving = true;
  ShowSaving(dialog, true);
  return true;
}

void JoinThread() {
  if (saveThread == nullptr) return;
  WaitForSingleObject(saveThread, INFINITE);
  CloseHandle(saveThread);
  saveThread = nullptr;
}

// Drops the setup's changes to the file and shows it as it is now.
void DropChanges(SetupState& setup, bool isMap) {
  HWND dialog = setup.dialog;
  if (isMap) {
    ForgetChanges(setup.bindings);
    setup.bindingsText.clear();
    ReadMapFile(setup);
    if (IR_RereadFiles != nullptr) IR_RereadFiles();
    ReloadBindings(setup);
  } else {
    ReadSettingsFile(setup);
  }
  ShowSetupMessage(dialog, L"Your changes were dropped: the window shows the file as it is now.");
}

void Took(SetupState& setup, const FileSaveJob& job, const FileSaveResult& result) {
  SetupFile& file = job.isMap ? setup.map : setup.settingsFile;
  file.bytes = result.bytes;
  file.existed = result.exists;
  file.readable = true;
  if (job.isMap) {
    ForgetSavedChanges(setup.bindings, job.changes);
    RefreshRows(setup);
  } else {
    setup.settings = job.shown;
  }
  if (result.outcome == FileSaveOutcome::kSaved) {
    wroteAny = true;
    wroteMap = wroteMap || job.isMap;
  }
}

enum class Answer { kOverwrite, kDrop, kNeither };

Answer AskAboutChangedFile(HWND dialog, const FileSaveJob& job) {
  const std::wstring what = job.readReadable
                                ? L"was changed by another program after this window read it."
                                : L"could not be read when this window opened; it can be now.";
  const std::wstring question =
      job.path + L"\n\n" + what +
      L"\n\nYes: save your changes into it as it is now (the file as it is now is kept as a "
      L".bak file beside it).\nNo: read it again and drop your changes here.\nCancel: do neither.";
  const int answer =
      MessageBoxW(dialog, question.c_str(), kSetupTitle, MB_YESNOCANCEL | MB_ICONWARNING);
  if (answer == IDYES) return Answer::kOverwrite;
  return answer == IDNO ? Answer::kDrop : Answer::kNeither;
}

void SaySaved(SetupState& setup) {
  HWND dialog = setup.dialog;
  if (!wroteAny) {
    ShowSetupMessage(dialog, L"Nothing to save: the files already hold these settings.");
    return;
  }
  if (IR_RereadFiles != nullptr) IR_RereadFiles();
  setup.savedUnread = wroteMap;
  ShowSetupMessage(dialog, wroteMap ? L"Saved to " + setup.map.path + L"." : L"Saved.");
}

// Takes the results of the run that ended; true when the save went on on the thread.
bool TakeResults(SetupState& setup, SaveRun& run) {
  HWND dialog = setup.dialog;
  for (size_t index = 0; index < run.results.size(); ++index) {
    const FileSaveJob& job = run.jobs[index];
    const FileSaveResult& result = run.results[index];
    switch (result.outcome) {
      case FileSaveOutcome::kSaved:
      case FileSaveOutcome::kUnchanged:
        Took(setup, job, result);
        continue;
      case FileSaveOutcome::kRefused:
        ShowSetupMessage(dialog, result.message);
        return false;
      case FileSaveOutcome::kFailed:
        MessageBoxW(dialog, result.message.c_str(), kSetupTitle, MB_OK | MB_ICONWARNING);
        ShowSetupMessage(dialog, result.message);
        return false;
      case FileSaveOutcome::kChangedOnDisk:
        break;
    }
    const Answer answer = AskAboutChangedFile(dialog, job);
    if (answer == Answer::kNeither) {
      ShowSetupMessage(dialog, L"");
      return false;
    }
    SetupFile& file = job.isMap ? setup.map : setup.settingsFile;
    if (answer == Answer::kDrop) {
      DropChanges(setup, job.isMap);
      if (index + 1 == run.jobs.size()) return false;
      return Start(setup,
                   {run.jobs.begin() + static_cast<std::ptrdiff_t>(index) + 1, run.jobs.end()});
    }
    // Yes: the changes go into the file as it is now, and the rest of the save goes on.
    file.bytes = result.bytes;
    file.existed = result.exists;
    file.readable = true;
    std::vector<FileSaveJob> rest(run.jobs.begin() + static_cast<std::ptrdiff_t>(index),
                                  run.jobs.end());
    rest.front().readBytes = result.bytes;
    rest.front().readExisted = result.exists;
    rest.front().readReadable = true;
    return Start(setup, std::move(rest));
  }
  SaySaved(setup);
  return false;
}

// The run that ended, taken on the dialog's thread.
void Finish(SetupState& setup) {
  HWND dialog = setup.dialog;
  JoinThread();
  std::unique_ptr<SaveRun> run = std::move(running);
  setup.saving = false;
  if (run == nullptr) return;
  if (!TakeResults(setup, *run)) ShowSaving(dialog, false);
}

}  // namespace

void ReadMapFile(SetupState& setup) {
  setup.map = SetupFile();
  setup.map.path = WideFromUtf8(setup.bindings.map.path.c_str());
  std::wstring problem;
  if (!setup.map.path.empty()) {
    const bool read = ReadWholeFile(setup.map.path, setup.map.bytes, problem, setup.map.existed);
    setup.map.readable = read || !setup.map.existed;
  }
}

void StartSaving(SetupState& setup) {
  HWND dialog = setup.dialog;
  if (setup.saving) return;
  // A number being typed that does not suit its function is not saved in an earlier form.
  if (!ButtonControlsValid(setup)) return;
  // The library took another map since the list was read: the changes go into that one.
  if (setup.map.path != WideFromUtf8(setup.bindings.map.path.c_str())) ReadMapFile(setup);
  std::vector<FileSaveJob> jobs = PendingJobs(setup);
  if (jobs.empty()) {
    ShowSetupMessage(dialog, L"Nothing to save.");
    return;
  }
  wroteAny = false;
  wroteMap = false;
  Start(setup, std::move(jobs));
}

void OnSaveDone(SetupState& setup) {
  if (running != nullptr) Finish(setup);
}

void WaitForSave(SetupState& setup) {
  // A question's answer may start the rest of the save: wait for that too.
  while (running != nullptr) Finish(setup);
}

void JoinSaveThread(SetupState& setup) {
  JoinThread();
  running.reset();
  setup.saving = false;
}

bool SaveSetup(SetupState& setup) {
  WaitForSave(setup);
  StartSaving(setup);
  WaitForSave(setup);
  return !HasChanges(setup.bindings) && !SettingsDiffer(setup);
}
