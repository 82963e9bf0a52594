#pragma once
// The plain-words messages of saving a user's file, each naming the file and the reason.

#include <windows.h>

#include <string>

// "Could not save PATH: REASON." for a system error code: another program using the file, a
// full disk, refused access, or "error N: the system's text" for any other.
std::wstring SaveFailedMessage(const std::wstring& path, DWORD error);
std::wstring ReadOnlyFileMessage(const std::wstring& path);
// The folder does not exist and making it failed with error.
std::wstring FolderNotMadeMessage(const std::wstring& path, const std::wstring& folder,
                                  DWORD error);
// Writing a new file in the folder failed with error.
std::wstring FolderNotWritableMessage(const std::wstring& path, const std::wstring& folder,
                                      DWORD error);
// Keeping the previous file as backup failed with error.
std::wstring BackupFailedMessage(const std::wstring& path, const std::wstring& backup, DWORD error);
// The backup is read-only: what to do about it.
std::wstring ReadOnlyBackupMessage(const std::wstring& path, const std::wstring& backup);
// The previous file was renamed to the backup and neither the new file nor the previous one could
// be put at path: how to have it again.
std::wstring BackupInPlaceMessage(const std::wstring& path, const std::wstring& backup);
// "Could not read PATH: REASON."
std::wstring ReadFailedMessage(const std::wstring& path, DWORD error);
