// One file's part of a save, run off the player's thread.
#include "plugin/setup/setup_file_save.h"

#include "plugin/user_files/file_saving.h"
#include "plugin/user_files/map_save_check.h"
#include "plugin/utf8_text.h"

namespace {

// For results that carry only a message: bytes stays empty and exists false, whatever is on the
// disk.
FileSaveResult Ended(FileSaveOutcome outcome, std::wstring message) {
  FileSaveResult result;
  result.outcome = outcome;
  result.message = std::move(message);
  return result;
}

// The bytes to write, or a problem.
std::string ChangedBytes(const FileSaveJob& job, const std::string& now, std::string& problem) {
  // An empty problem means the bytes may be written. The map's changes are applied first and the
  // outcome is then checked against the bytes before them.
  if (!job.isMap) return SettingsBytesToSave(now, job.read, job.shown, problem);
  std::string bytes = ApplyChanges(job.changes, now);
  problem = MapSaveProblem(now, bytes, job.changes);
  return bytes;
}

}  // namespace

FileSaveResult SaveFileChanges(const FileSaveJob& job) {
  if (job.path.empty()) {
    return Ended(FileSaveOutcome::kFailed,
                 L"Not saved: there is no folder for the file (APPDATA is not set).");
  }
  FileSaveResult now;
  std::wstring readProblem;
  // Only an existing file that cannot be read stops the save; a missing one goes on with empty
  // bytes, so that it can be created.
  if (!ReadWholeFile(job.path, now.bytes, readProblem, now.exists) && now.exists) {
    return Ended(FileSaveOutcome::kFailed,
                 readProblem + L" Nothing was written, so that nothing of it is lost.");
  }
  // A file that was unreadable at first counts as changed even if it reads well now, as the user's
  // edits were not made from its contents.
  if (!job.readReadable || now.exists != job.readExisted || now.bytes != job.readBytes) {
    now.outcome = FileSaveOutcome::kChangedOnDisk;
    return now;
  }
  std::string problem;
  const std::string bytes = ChangedBytes(job, now.bytes, problem);
  if (!problem.empty()) {
    return Ended(FileSaveOutcome::kRefused, L"Not saved: " + WideFromUtf8(problem.c_str()));
  }
  // A missing file is not created just to be empty; with bytes to write, it goes on to the save
  // below.
  if (bytes == now.bytes && (now.exists || bytes.empty())) {
    now.outcome = FileSaveOutcome::kUnchanged;
    return now;
  }
  // The bytes just read go along as the expected contents, so a change made between that read and
  // the write is reported instead of overwritten.
  const SaveResult saved = SaveFileKeepingBackup(job.path, bytes, now.exists, now.bytes, false);
  if (saved.outcome == SaveOutcome::kChangedOnDisk) {
    // Changed again since it was read here: asked about as a change before reading it.
    FileSaveResult again;
    ReadWholeFile(job.path, again.bytes, readProblem, again.exists);
    again.outcome = FileSaveOutcome::kChangedOnDisk;
    return again;
  }
  if (saved.outcome != SaveOutcome::kSaved) return Ended(FileSaveOutcome::kFailed, saved.message);
  FileSaveResult written;
  written.outcome = FileSaveOutcome::kSaved;
  written.bytes = bytes;
  written.exists = true;
  return written;
}
