/* A file of the user's read whole, and a failure to read one in words. */
#include "irremote/whole_file_reading.h"

#include "irremote/map/map_file_location.h"

/* Reads a file from its start into the caller's buffer, and puts a failed read into a message for
   the user. ReadFileStart reads until the end of the file, a full buffer or an error. */
int ReadFileStart(const WCHAR* path, unsigned char* bytes, DWORD capacity, DWORD* length,
                  DWORD* error) {
  /* Shares everything, so that an editor can save, rename or delete the file meanwhile. */
  HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD received = 0;
  int read;
  *length = 0;
  if (file == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return 0;
  }
  do {
    /* May deliver less than asked; success with 0 bytes is the end of the file. */
    read = ReadFile(file, bytes + *length, capacity - *length, &received, NULL);
    *length += received;
  } while (read && received > 0 && *length < capacity);
  /* Taken before CloseHandle, which may change the last error. */
  if (!read) *error = GetLastError();
  CloseHandle(file);
  return read;
}

void DescribeReadFailure(MessageText* failure, const WCHAR* path, DWORD error) {
  char pathText[MAP_PATH_TEXT_SIZE];
  WCHAR reason[128];
  char reasonText[256];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                                error, 0, reason, sizeof reason / sizeof reason[0], NULL);
  while (length > 0 && (reason[length - 1] <= L' ' || reason[length - 1] == L'.')) --length;
  /* If the system has no text, length is 0 and the message gives only the number. */
  reason[length] = L'\0';
  MapPathText(path, pathText, sizeof pathText);
  MapPathText(reason, reasonText, sizeof reasonText);
  MessageClear(failure);
  MessageAppend(failure, pathText);
  MessageAppend(failure, ": cannot read the file (error ");
  MessageAppendNumber(failure, error);
  if (reasonText[0] != '\0') MessageAppend(failure, ": ");
  MessageAppend(failure, reasonText);
  MessageAppend(failure, "); it is read again every second");
}
