/* One reading of settings.ini, made on the library's settings thread: the settings, and the
   file's problems (each also sent to the debugger). */
#ifndef ZEDO_IRREMOTE_SETTINGS_READING_H
#define ZEDO_IRREMOTE_SETTINGS_READING_H

#include <windows.h>

#include "irremote/file_problems.h"
#include "irremote/settings/settings_parser.h"

typedef struct SettingsReading {
  Settings settings;
  FileProblems problems;
} SettingsReading;

/* Reads the file at path (shown as pathText in the messages) into a new reading (free() it);
   a file that is not there gives the defaults. NULL when it cannot be read, with the system's
   error in *error. */
SettingsReading* ReadSettingsFile(const WCHAR* path, const char* pathText, DWORD* error);

#endif
