/* One reading of the user's button map file: the whole file in one read, through the wide
   path, while others may keep it open for writing (an editor saving it). */
#include "irremote/map_file_reading.h"

#include <stdlib.h>

#include "irremote/button_map_file.h"

static MapReading* NewReading(const WCHAR* path, int fileFound) {
  MapReading* reading = (MapReading*)malloc(sizeof *reading);
  if (reading == NULL) return NULL;
  reading->map.count = 0;
  MapPathText(path, reading->path, sizeof reading->path);
  reading->fileFound = fileFound;
  reading->problemCount = 0;
  MessageClear(&reading->firstProblem);
  return reading;
}

void SendMapProblemToDebugger(const char* message) {
  WCHAR wide[MESSAGE_TEXT_SIZE];
  char ansi[2 * MESSAGE_TEXT_SIZE];
  if (MultiByteToWideChar(CP_UTF8, 0, message, -1, wide, MESSAGE_TEXT_SIZE) == 0 ||
      WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, sizeof ansi, NULL, NULL) == 0) {
    return;
  }
  OutputDebugStringA(ansi);
  OutputDebugStringA("\n");
}

/* Sends each problem to the debugger and keeps the first for the status. */
static void KeepProblem(void* context, const char* message) {
  MapReading* reading = (MapReading*)context;
  SendMapProblemToDebugger(message);
  if (reading->problemCount++ > 0) return;
  MessageAppend(&reading->firstProblem, message);
}

/* Reads up to BUTTON_MAP_READ_SIZE bytes of the file into bytes; 0 with *error on failure. */
static int ReadBytes(const WCHAR* path, unsigned char* bytes, DWORD* length, DWORD* error) {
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
    read = ReadFile(file, bytes + *length, BUTTON_MAP_READ_SIZE - *length, &received, NULL);
    *length += received;
  } while (read && received > 0 && *length < BUTTON_MAP_READ_SIZE);
  if (!read) *error = GetLastError();
  CloseHandle(file);
  return read;
}

MapReading* ReadMapFile(const WCHAR* path, DWORD* error) {
  unsigned char* bytes = (unsigned char*)malloc(BUTTON_MAP_READ_SIZE);
  MapReading* reading = NewReading(path, 1);
  DWORD length;
  *error = ERROR_OUTOFMEMORY;
  if (bytes == NULL || reading == NULL || !ReadBytes(path, bytes, &length, error)) {
    free(bytes);
    free(reading);
    return NULL;
  }
  ParseButtonMapBytes(reading->path, bytes, length, &reading->map, KeepProblem, reading);
  free(bytes);
  return reading;
}

MapReading* NoMapFile(const WCHAR* path, int chosenByUser) {
  MapReading* reading = NewReading(path, 0);
  MessageText message;
  if (reading == NULL || !chosenByUser) return reading;
  MessageStartAt(&message, reading->path, 0);
  MessageAppend(&message,
                "there is no such file (ZEDO_LIRCRC names it); the built-in table "
                "stays in force");
  KeepProblem(reading, message.text);
  return reading;
}
