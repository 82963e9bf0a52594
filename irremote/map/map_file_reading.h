/* One reading of the user's button map file, made on the library's watching thread: the map,
   the file's path in UTF-8, and its problems (each also sent to the debugger). */
#ifndef ZEDO_IRREMOTE_MAP_FILE_READING_H
#define ZEDO_IRREMOTE_MAP_FILE_READING_H

#include <windows.h>

#include "irremote/map/button_map.h"
#include "irremote/map/map_file_location.h"
#include "irremote/message_text.h"

typedef struct MapReading {
  ButtonMap map;
  char path[MAP_PATH_TEXT_SIZE];
  int fileFound;
  unsigned problemCount;
  MessageText firstProblem;
} MapReading;

/* Reads the file at path into a new reading (free() it). NULL when it cannot be read, with
   the system's error in *error. */
MapReading* ReadMapFile(const WCHAR* path, DWORD* error);

/* A reading of no file at path, with a message when the user named the file. */
MapReading* NoMapFile(const WCHAR* path, int chosenByUser);

/* Sends a problem (UTF-8) to the debugger in the ANSI code page, as debuggers and Wine's
   debugstr channel read it: a character outside the code page shows as '?' there, while the
   status shows it as it is. */
void SendMapProblemToDebugger(const char* message);

#endif
