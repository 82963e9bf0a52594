/* Whether a system error says that a file, or its folder, is not there: the library's readers
   and the plugin's saving take such a file as absent, not as one that cannot be read. */
#ifndef ZEDO_IRREMOTE_MISSING_FILE_H
#define ZEDO_IRREMOTE_MISSING_FILE_H

#include <windows.h>

static inline int IsMissingFile(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

#endif
