// Saving a user's file without losing anything. The file on disk is read first: when it already
// holds the bytes to save, nothing is written and NAME.bak keeps the file before the last real
// change. Otherwise the new bytes are written and flushed to a temporary file in the same folder,
// which ReplaceFileW puts in place while it renames the previous file to NAME.bak in the same
// call, keeping the file's ACL, alternate streams and attributes; a new file is put in place by a
// rename. Another program's brief open (antivirus, the search indexer, a sync client, the IR
// library's own watch thread) is waited out by a few short retries; at every failure the file and
// its backup are as they were, or the previous file is in NAME.bak.
#include "plugin/user_files/file_saving.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "irremote/missing_file.h"
#include "plugin/user_files/save_messages.h"

namespace {

constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// Attributes that make Windows refuse to replace a file by another that lacks them.
constexpr DWORD kConcealingAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
// Larger than any map or settings file; a bigger file is not read whole.
constexpr LONGLONG kLargestFile = 64ll << 20;
constexpr DWORD kWriteChunk = 1u << 20;
constexpr int kTemporaryNameTries = 100;
// The waits before each further attempt at a step that another program's open refused: 450 ms
// in all, longer than the brief opens of scanners and watchers, short enough to wait for.
constexpr DWORD kRetryWaitsMs[] = {50, 100, 150, 150};

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  void Close() {
    if (IsOpen()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Errors that another program's open of the file causes while it lasts.
bool IsInUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED ||
         error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

// Runs step (returning 0 or an error) again after short waits while the file is in use.
template <typename Step>
DWORD WithRetries(Step step) {
  DWORD error = step();
  for (DWORD wait : kRetryWaitsMs) {
    if (!IsInUse(error)) break;
    Sleep(wait);
    error = step();
  }
  return error;
}

// The bytes of an open file; 0 or the error.
DWORD ReadAll(HANDLE file, std::string& bytes) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return GetLastError();
  if (size.QuadPart > kLargestFile) return ERROR_FILE_TOO_LARGE;
  bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read,
                  nullptr)) {
      return GetLastError();
    }
    if (read == 0) break;
    done += read;
  }
  bytes.resize(done);
  return 0;
}

// Opens and reads path beside other programs; 0 or the error (a missing file's among them).
DWORD ReadFileBeside(const std::wstring& path, std::string& bytes, FILETIME* created) {
  bytes.clear();
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return GetLastError();
  if (DWORD error = ReadAll(file.get(), bytes)) return error;
  if (created != nullptr && !GetFileTime(file.get(), created, nullptr, nullptr)) {
    return GetLastError();
  }
  return 0;
}

DWORD WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kWriteChunk));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return GetLastError();
    done += written;
  }
  return FlushFileBuffers(file) ? 0 : GetLastError();
}

std::wstring FolderOf(const std::wstring& path) {
  size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// Makes the folder and the folders above it that are missing; 0 or the error.
DWORD MakeFolder(const std::wstring& folder) {
  DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ERROR_DIRECTORY;
  }
  std::wstring parent = FolderOf(folder);
  if (!parent.empty() && parent.size() < folder.size() &&
      GetFileAttributesW(parent.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (DWORD error = MakeFolder(parent)) return error;
  }
  if (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  return GetLastError();
}

// What is on disk at path when saving begins.
struct FileOnDisk {
  bool exists = false;
  std::string bytes;
  DWORD attributes = 0;
  FILETIME created{};
};

// The file's attributes, or INVALID_FILE_ATTRIBUTES when it does not exist.
DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool IsReadOnly(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool ExamineFile(const std::wstring& path, FileOnDisk& file, std::wstring& message) {
  file.attributes = AttributesOf(path);
  if (file.attributes == INVALID_FILE_ATTRIBUTES && IsMissingFile(GetLastError())) return true;
  if (IsReadOnly(file.attributes)) {
    message = ReadOnlyFileMessage(path);
    return false;
  }
  DWORD error = WithRetries([&] { return ReadFileBeside(path, file.bytes, &file.created); });
  if (IsMissingFile(error)) return true;
  if (error != 0) {
    message = SaveFailedMessage(path, error);
    return false;
  }
  file.exists = true;
  return true;
}

// A new file beside path, written and flushed; its name in temporary. 0 or the error.
DWORD WriteTemporaryFile(const std::wstring& path, const std::string& bytes,
                         const FileOnDisk& previous, std::wstring& temporary) {
  static std::atomic<unsigned> serial{0};
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < kTemporaryNameTries && error == ERROR_FILE_EXISTS; ++attempt) {
    temporary = path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++serial) + L".tmp";
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                (previous.attributes & kKeptAttributes) | FILE_FLAG_WRITE_THROUGH,
                                nullptr));
    if (!file.IsOpen()) {
      error = GetLastError();
      continue;
    }
    error = WriteAll(file.get(), bytes);
    if (error == 0 && previous.exists) SetFileTime(file.get(), &previous.created, nullptr, nullptr);
    if (error != 0) {
      file.Close();
      DeleteFileW(temporary.c_str());
    }
    return error;
  }
  return error;
}

bool IsChanged(const FileOnDisk& file, bool existedWhenRead, const std::string& bytesRead) {
  return file.exists != existedWhenRead || (file.exists && file.bytes != bytesRead);
}

// A backup that exists can be replaced: not read-only, not a folder, not held by a program that
// does not let it be deleted; checked before anything is written. Empty, or why not.
std::wstring CheckBackupReplaceable(const std::wstring& path, const std::wstring& backup) {
  DWORD attributes = AttributesOf(backup);
  if (attributes == INVALID_FILE_ATTRIBUTES) return L"";
  if (IsReadOnly(attributes)) return ReadOnlyBackupMessage(path, backup);
  DWORD error = WithRetries([&]() -> DWORD {
    FileHandle file(CreateFileW(backup.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsOpen() || IsMissingFile(GetLastError()) ? 0 : GetLastError();
  });
  return error == 0 ? L"" : BackupFailedMessage(path, backup, error);
}

SaveResult Failed(std::wstring message) { return {SaveOutcome::kFailed, std::move(message)}; }

// A backup that the user hid (or the system marked) is replaced like any other and hidden again
// afterwards; Windows refuses to replace it while it is. Its attributes before, or 0 when there
// is nothing to clear.
DWORD UncoverBackup(const std::wstring& backup) {
  DWORD attributes = AttributesOf(backup);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kConcealingAttributes) == 0) return 0;
  SetFileAttributesW(backup.c_str(), attributes & ~kConcealingAttributes);
  return attributes;
}

void CoverBackupAgain(const std::wstring& backup, DWORD attributesBefore) {
  if ((attributesBefore & kConcealingAttributes) == 0) return;
  DWORD now = AttributesOf(backup);
  if (now == INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesW(backup.c_str(), attributesBefore);
  } else {
    SetFileAttributesW(backup.c_str(), now | (attributesBefore & kConcealingAttributes));
  }
}

// Replaces path by temporary, the previous file becoming backup; 0 or the error. When the
// replace renamed the previous file to backup but could not move the new one in, the move is
// tried again and, failing that, the previous file is copied back; only when that fails too is
// ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 returned: the previous file is then in backup alone.
DWORD ReplaceKeepingBackup(const std::wstring& path, const std::wstring& temporary,
                           const std::wstring& backup) {
  DWORD error = WithRetries([&]() -> DWORD {
    return ReplaceFileW(path.c_str(), temporary.c_str(), backup.c_str(),
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr)
               ? 0
               : GetLastError();
  });
  if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) return error;
  DWORD moved = WithRetries([&]() -> DWORD {
    return MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) ? 0
                                                                                : GetLastError();
  });
  if (moved == 0) return 0;
  return CopyFileW(backup.c_str(), path.c_str(), TRUE) ? moved : ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
}

// Puts a new file in place where there was none; 0 or the error. A file that another program
// made meanwhile is not overwritten.
DWORD PutNewFileInPlace(const std::wstring& path, const std::wstring& temporary) {
  return WithRetries([&]() -> DWORD {
    return MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) ? 0
                                                                                : GetLastError();
  });
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& message,
                   bool& exists) {
  message.clear();
  DWORD error = WithRetries([&] { return ReadFileBeside(path, bytes, nullptr); });
  exists = !IsMissingFile(error);
  if (error == 0) return true;
  bytes.clear();
  if (exists) message = ReadFailedMessage(path, error);
  return false;
}

SaveResult SaveFileKeepingBackup(const std::wstring& path, const std::string& bytes,
                                 bool existedWhenRead, const std::string& bytesRead,
                                 bool overwrite) {
  FileOnDisk previous;
  std::wstring message;
  if (!ExamineFile(path, previous, message)) return Failed(message);
  if (previous.exists && previous.bytes == bytes) return {SaveOutcome::kSaved, L""};
  if (!overwrite && IsChanged(previous, existedWhenRead, bytesRead)) {
    return {SaveOutcome::kChangedOnDisk, L""};
  }
  std::wstring folder = FolderOf(path);
  if (!folder.empty()) {
    if (DWORD error = MakeFolder(folder)) return Failed(FolderNotMadeMessage(path, folder, error));
  }
  std::wstring backup = path + L".bak";
  if (previous.exists) {
    std::wstring problem = CheckBackupReplaceable(path, backup);
    if (!problem.empty()) return Failed(problem);
  }
  std::wstring temporary;
  if (DWORD error = WriteTemporaryFile(path, bytes, previous, temporary)) {
    return Failed(IsMissingFile(error) || error == ERROR_ACCESS_DENIED
                      ? FolderNotWritableMessage(path, folder, error)
                      : SaveFailedMessage(path, error));
  }
  if (!previous.exists) {
    if (DWORD error = PutNewFileInPlace(path, temporary)) {
      DeleteFileW(temporary.c_str());
      return Failed(SaveFailedMessage(path, error));
    }
    return {SaveOutcome::kSaved, L""};
  }
  DWORD backupAttributes = UncoverBackup(backup);
  DWORD error = ReplaceKeepingBackup(path, temporary, backup);
  CoverBackupAgain(backup, backupAttributes);
  if (error != 0) {
    DeleteFileW(temporary.c_str());
    return Failed(error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ? BackupInPlaceMessage(path, backup)
                                                              : SaveFailedMessage(path, error));
  }
  return {SaveOutcome::kSaved, L""};
}
