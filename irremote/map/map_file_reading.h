/* One reading of the user's button map file, made on the library's watching thread: the map,
   the file's path in UTF-8, and its problems (each also sent to the debugger). */
#ifndef ZEDO_IRREMOTE_MAP_FILE_READING_H
#define ZEDO_IRREMOTE_MAP_FILE_READING_H

#include <windows.h>

#include "irremote/file_problems.h"
#include "irremote/map/button_map.h"
#include "irremote/map/map_file_location.h"

typedef struct MapReading {
  ButtonMap map;
  char path[MAP_PATH_TEXT_SIZE];
  int fileFound;
  FileProblems problems;
} MapReading;

/* Reads the map file at path into a new reading (free() it): read when it exists or the user
   named it; a file that is not there gives a reading without entries, with a problem when the
   user named the file. NULL when it cannot be read, with the system's error in *error. */
MapReading* ReadMapFile(const WCHAR* path, int exists, int chosenByUser, DWORD* error);

#endif
