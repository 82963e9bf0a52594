#pragma once
// Saving a user's file without losing anything: the new bytes go to a temporary file in the
// same folder and are put in place in one step, the previous file kept as NAME.bak; a file
// changed on disk since it was read is not overwritten unless asked, and a file that already
// holds the bytes is not written at all (its backup stays the file before the last change).

#include <windows.h>

#include <string>

enum class SaveOutcome {
  kSaved,
  // The file on disk is no longer the one read (bytesRead): nothing was written.
  kChangedOnDisk,
  // Nothing was changed on disk; message says why in plain words.
  kFailed
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::kFailed;
  std::wstring message;
};

// Reads path whole; false when it does not exist (bytes empty) or cannot be read (message).
bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& message,
                   bool& exists);

// Writes bytes as path. existedWhenRead and bytesRead: what was read when editing began; unless
// overwrite, a file that differs from that is left alone (kChangedOnDisk). Creates the folder
// when missing. A file that already holds bytes is left untouched (kSaved).
SaveResult SaveFileKeepingBackup(const std::wstring& path, const std::string& bytes,
                                 bool existedWhenRead, const std::string& bytesRead,
                                 bool overwrite);
