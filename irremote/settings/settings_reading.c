/* One reading of settings.ini: the whole file in one read (whole_file_reading.h). */
#include "irremote/settings/settings_reading.h"

#include <stdlib.h>

#include "irremote/map/map_file_reading.h"
#include "irremote/whole_file_reading.h"

enum { READ_SIZE = SETTINGS_READ_SIZE };

/* Sends each problem to the debugger and keeps the first for the status. */
static void KeepProblem(void* context, const char* message) {
  SettingsReading* reading = (SettingsReading*)context;
  SendMapProblemToDebugger(message);
  if (reading->problemCount++ == 0) MessageAppend(&reading->firstProblem, message);
}

static int IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

SettingsReading* ReadSettingsFile(const WCHAR* path, const char* pathText, DWORD* error) {
  unsigned char* bytes = (unsigned char*)malloc(READ_SIZE);
  SettingsReading* reading = (SettingsReading*)malloc(sizeof *reading);
  DWORD length = 0;
  int read;
  *error = ERROR_OUTOFMEMORY;
  read = bytes != NULL && reading != NULL && ReadFileStart(path, bytes, READ_SIZE, &length, error);
  if (!read && (bytes == NULL || reading == NULL || !IsMissing(*error))) {
    free(bytes);
    free(reading);
    return NULL;
  }
  reading->problemCount = 0;
  MessageClear(&reading->firstProblem);
  ParseSettings(pathText, bytes, read ? length : 0, &reading->settings, KeepProblem, reading);
  free(bytes);
  return reading;
}
