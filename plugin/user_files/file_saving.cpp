// Saving a user's file without losing anything. The steps, each of which leaves the file as it
// was when it fails: the file on disk checked (read-only, in use by another program, changed
// since it was read, a read-only backup), the new bytes written and flushed to a temporary file in
// the same folder, the previous file copied to NAME.bak, and the temporary file put in place by one
// rename. The temporary file takes the previous file's hidden, system and indexing attributes and
// its creation time, which the rename would otherwise lose.
#include "plugin/user_files/file_saving.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "plugin/user_files/save_messages.h"

namespace {

constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// Larger than any map or settings file; a bigger file is not read whole.
constexpr LONGLONG kLargestFile = 64ll << 20;
constexpr DWORD kWriteChunk = 1u << 20;
constexpr int kTemporaryNameTries = 100;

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

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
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

bool IsReadOnly(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Reads the file as the rename will need it: open for deletion beside other programs; a
// program that holds it without letting it be deleted is found here, before anything changes.
bool ExamineFile(const std::wstring& path, FileOnDisk& file, std::wstring& message) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && IsMissing(GetLastError())) return true;
  if (IsReadOnly(path)) {
    message = ReadOnlyFileMessage(path);
    return false;
  }
  FileHandle handle(CreateFileW(path.c_str(), GENERIC_READ | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD error = handle.IsOpen() ? ReadAll(handle.get(), file.bytes) : GetLastError();
  if (error == 0 && !GetFileTime(handle.get(), &file.created, nullptr, nullptr)) {
    error = GetLastError();
  }
  if (!handle.IsOpen() && IsMissing(error)) return true;
  if (error != 0) {
    message = SaveFailedMessage(path, error);
    return false;
  }
  file.exists = true;
  file.attributes = attributes;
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

SaveResult Failed(std::wstring message) { return {SaveOutcome::kFailed, std::move(message)}; }

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& message,
                   bool& exists) {
  bytes.clear();
  message.clear();
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD error = file.IsOpen() ? ReadAll(file.get(), bytes) : GetLastError();
  exists = file.IsOpen() || !IsMissing(error);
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
  if (!overwrite && IsChanged(previous, existedWhenRead, bytesRead)) {
    return {SaveOutcome::kChangedOnDisk, L""};
  }
  std::wstring folder = FolderOf(path);
  if (!folder.empty()) {
    if (DWORD error = MakeFolder(folder)) return Failed(FolderNotMadeMessage(path, folder, error));
  }
  std::wstring backup = path + L".bak";
  if (previous.exists && IsReadOnly(backup)) return Failed(ReadOnlyBackupMessage(path, backup));
  std::wstring temporary;
  if (DWORD error = WriteTemporaryFile(path, bytes, previous, temporary)) {
    return Failed(IsMissing(error) || error == ERROR_ACCESS_DENIED
                      ? FolderNotWritableMessage(path, folder, error)
                      : SaveFailedMessage(path, error));
  }
  if (previous.exists && !CopyFileW(path.c_str(), backup.c_str(), FALSE)) {
    DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return Failed(BackupFailedMessage(path, backup, error));
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return Failed(SaveFailedMessage(path, error));
  }
  return {SaveOutcome::kSaved, L""};
}
