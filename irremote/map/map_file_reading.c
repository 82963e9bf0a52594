/* One reading of the user's button map file: the whole file in one read (whole_file_reading.h). */
#include "irremote/map/map_file_reading.h"

#include <stdlib.h>

#include "irremote/map/button_map_file.h"
#include "irremote/whole_file_reading.h"

static MapReading* NewReading(const WCHAR* path, int fileFound) {
  MapReading* reading = (MapReading*)malloc(sizeof *reading);
  if (reading == NULL) return NULL;
  reading->map.count = 0;
  MapPathText(path, reading->path, sizeof reading->path);
  reading->fileFound = fileFound;
  FileProblemsClear(&reading->problems);
  return reading;
}

/* Sends each message to the debugger and keeps the first problem for the status; notes on
   other programs' lines are not problems of ours. */
static void KeepProblem(void* context, ButtonMapMessageKind kind, const char* message) {
  MapReading* reading = (MapReading*)context;
  if (kind == BUTTON_MAP_NOTE) {
    SendProblemToDebugger(message);
  } else {
    KeepFileProblem(&reading->problems, message);
  }
}

static MapReading* ReadExistingFile(const WCHAR* path, DWORD* error) {
  unsigned char* bytes = (unsigned char*)malloc(BUTTON_MAP_READ_SIZE);
  MapReading* reading = NewReading(path, 1);
  DWORD length;
  *error = ERROR_OUTOFMEMORY;
  if (bytes == NULL || reading == NULL ||
      !ReadFileStart(path, bytes, BUTTON_MAP_READ_SIZE, &length, error)) {
    free(bytes);
    free(reading);
    return NULL;
  }
  ParseButtonMapBytes(reading->path, bytes, length, &reading->map, KeepProblem, reading);
  free(bytes);
  return reading;
}

/* A reading of no file at path, with a message when the user named the file. */
static MapReading* NoMapFile(const WCHAR* path, int chosenByUser) {
  MapReading* reading = NewReading(path, 0);
  MessageText message;
  if (reading == NULL || !chosenByUser) return reading;
  MessageStartAt(&message, reading->path, 0);
  MessageAppend(&message,
                "there is no such file (ZEDO_LIRCRC names it); the built-in table "
                "stays in force");
  KeepProblem(reading, BUTTON_MAP_PROBLEM, message.text);
  return reading;
}

MapReading* ReadMapFile(const WCHAR* path, int exists, int chosenByUser, DWORD* error) {
  MapReading* reading = NULL;
  *error = ERROR_FILE_NOT_FOUND;
  if (exists || chosenByUser) reading = ReadExistingFile(path, error);
  if (reading == NULL && IsMissingFile(*error)) {
    reading = NoMapFile(path, chosenByUser);
    *error = ERROR_OUTOFMEMORY;
  }
  return reading;
}
