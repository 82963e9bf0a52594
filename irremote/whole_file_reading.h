/* A file of the user's read whole through its wide path, while others may keep it open for
   writing (an editor saving it), and a failure to read one in words for the status. */
#ifndef ZEDO_IRREMOTE_WHOLE_FILE_READING_H
#define ZEDO_IRREMOTE_WHOLE_FILE_READING_H

#include <windows.h>

#include "irremote/message_text.h"
#include "irremote/missing_file.h"

/* Reads up to capacity bytes of the file at path into bytes, their count in *length; 0 with
   the system's error in *error when it cannot be opened or read. */
int ReadFileStart(const WCHAR* path, unsigned char* bytes, DWORD capacity, DWORD* length,
                  DWORD* error);

/* "FILE: cannot read the file (error N: text); it is read again every second", with the
   system's text for error. */
void DescribeReadFailure(MessageText* failure, const WCHAR* path, DWORD error);

#endif
