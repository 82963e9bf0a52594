// The plain-words messages of saving a user's file.
#include "plugin/user_files/save_messages.h"

namespace {

// The system's text for error, without its final line end and full stop.
std::wstring SystemText(DWORD error) {
  wchar_t* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function allocates the text itself and stores its
  // address through the cast &buffer, so LocalFree has to release it.
  // FORMAT_MESSAGE_IGNORE_INSERTS leaves marks such as %1 in the text, since no arguments are
  // passed for them.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // The buffer stays null when the system has no text for the code; the empty string then ends as
  // "no description".
  std::wstring text = buffer != nullptr ? std::wstring(buffer, length) : L"";
  if (buffer != nullptr) LocalFree(buffer);
  // CouldNotSave and ReadFailedMessage add their own full stop, so "text.\r\n" has to become
  // "text" here or the message would end with two.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  return text.empty() ? L"no description" : text;
}

// Gives a part of a sentence, without capital or full stop where it can, because the callers set
// it after a colon and close the sentence themselves.
std::wstring Reason(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    // This code and the next come from ReplaceFile, when the old file could not be removed or the
    // new one not moved into its place.
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
      return L"another program is using the file (close it there, then try again)";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return L"the disk is full";
    case ERROR_ACCESS_DENIED:
      return L"Windows does not allow it (access denied)";
    case ERROR_WRITE_PROTECT:
      return L"the disk is write-protected";
    default:
      // The number goes first, so the message still identifies the error when the system has no
      // description.
      return L"error " + std::to_wstring(error) + L": " + SystemText(error);
  }
}

// The frame shared by the save messages; reason must come without a final full stop.
std::wstring CouldNotSave(const std::wstring& path, const std::wstring& reason) {
  return L"Could not save " + path + L": " + reason + L".";
}

}  // namespace

std::wstring SaveFailedMessage(const std::wstring& path, DWORD error) {
  return CouldNotSave(path, Reason(error));
}

std::wstring ReadOnlyFileMessage(const std::wstring& path) {
  return CouldNotSave(path, L"the file is read-only (clear \"Read-only\" in its Properties)");
}

std::wstring FolderNotMadeMessage(const std::wstring& path, const std::wstring& folder,
                                  DWORD error) {
  return CouldNotSave(
      path, L"its folder " + folder + L" does not exist and could not be made: " + Reason(error));
}

std::wstring FolderNotWritableMessage(const std::wstring& path, const std::wstring& folder,
                                      DWORD error) {
  return CouldNotSave(path,
                      L"no file can be written in its folder " + folder + L": " + Reason(error));
}

std::wstring BackupFailedMessage(const std::wstring& path, const std::wstring& backup,
                                 DWORD error) {
  return CouldNotSave(path,
                      L"the previous file could not be kept as " + backup + L": " + Reason(error));
}

std::wstring ReadOnlyBackupMessage(const std::wstring& path, const std::wstring& backup) {
  return CouldNotSave(path, L"its backup " + backup +
                                L" is read-only (clear \"Read-only\" in its Properties, or delete "
                                L"it, then save again)");
}

std::wstring BackupInPlaceMessage(const std::wstring& path, const std::wstring& backup) {
  // Takes no error code: what the user needs here is the rename that brings the previous file
  // back.
  return CouldNotSave(path, L"the previous file is now " + backup +
                                L" and could not be put back: " + L"rename " + backup + L" to " +
                                path + L" to have it again");
}

std::wstring ReadFailedMessage(const std::wstring& path, DWORD error) {
  return L"Could not read " + path + L": " + Reason(error) + L".";
}
