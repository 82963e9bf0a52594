/* One reading of settings.ini: the whole file in one read (whole_file_reading.h). */
#include "irremote/settings/settings_reading.h"

#include <stdlib.h>

#include "irremote/whole_file_reading.h"

/* Reads the settings file into a heap buffer and has ParseSettings fill a new reading from it,
   with KeepProblem collecting the problems in that same reading. */
enum { READ_SIZE = SETTINGS_READ_SIZE };

static void KeepProblem(void* context, const char* message) {
  KeepFileProblem(&((SettingsReading*)context)->problems, message);
}

SettingsReading* ReadSettingsFile(const WCHAR* path, const char* pathText, DWORD* error) {
  unsigned char* bytes = (unsigned char*)malloc(READ_SIZE);
  SettingsReading* reading = (SettingsReading*)malloc(sizeof *reading);
  DWORD length = 0;
  int read;
  *error = ERROR_OUTOFMEMORY;
  read = bytes != NULL && reading != NULL && ReadFileStart(path, bytes, READ_SIZE, &length, error);
  /* A missing file goes on with length 0 and so yields the defaults. */
  if (!read && (bytes == NULL || reading == NULL || !IsMissingFile(*error))) {
    free(bytes);
    free(reading);
    return NULL;
  }
  /* The reading comes from malloc, so its problems must be cleared before KeepProblem adds to
     them. */
  FileProblemsClear(&reading->problems);
  ParseSettings(pathText, bytes, read ? length : 0, &reading->settings, KeepProblem, reading);
  free(bytes);
  return reading;
}
