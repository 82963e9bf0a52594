/* Where the user's button map file is: the file that ZEDO_LIRCRC names, else lircrc in the
   folder Zedo of %APPDATA%, or lircrc.txt there while lircrc is absent (Notepad adds .txt).
   Likewise settings.ini there, or settings.ini.txt while settings.ini is absent.
   The paths stay wide from the environment to the file system, so that a profile folder named
   outside the ANSI code page is found; they are shown as UTF-8. */
#ifndef ZEDO_IRREMOTE_MAP_FILE_LOCATION_H
#define ZEDO_IRREMOTE_MAP_FILE_LOCATION_H

#include <windows.h>

#include "irremote/file_in_force.h"

/* In UTF-16 units, and in UTF-8 bytes. */
#define MAP_PATH_SIZE 1024
#define MAP_PATH_TEXT_SIZE FILE_PATH_TEXT_SIZE
#define MAP_PATH_CHOICES 2

typedef struct MapLocation {
  /* The files looked for, in their order; none when neither variable gives a folder. */
  WCHAR paths[MAP_PATH_CHOICES][MAP_PATH_SIZE];
  unsigned pathCount;
  /* ZEDO_LIRCRC names the file: then a missing file is worth a message. */
  int chosenByUser;
} MapLocation;

/* The first of the location's files that exists (which: its index, -1 for none), when it was
   written and its size: a change of any of them is a new file to read. */
typedef struct MapFileStamp {
  int which;
  FILETIME written;
  DWORD sizeHigh;
  DWORD sizeLow;
} MapFileStamp;

void FindMapLocation(MapLocation* location);

void FindSettingsLocation(MapLocation* location);

MapFileStamp MapLocationStamp(const MapLocation* location);

int SameMapFileStamp(const MapFileStamp* a, const MapFileStamp* b);

/* The file that stamp names, else the first of the location (where a first one goes); no path
   when the location has none. */
void FindFileInForce(const MapLocation* location, const MapFileStamp* stamp, FileInForce* file);

/* The UTF-8 of a path of the location into text (MAP_PATH_TEXT_SIZE bytes hold any). */
void MapPathText(const WCHAR* path, char* text, unsigned size);

#endif
