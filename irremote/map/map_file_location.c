/* Where the user's button map file and settings.ini are, and their stamps. */
#include "irremote/map/map_file_location.h"

#include <string.h>

/* Works out which files may hold the button map or the settings, and which of them is there now.
   Finding a location only builds candidate paths from the environment; MapLocationStamp then asks
   the file system for the first that exists, and comparing two stamps shows whether to read again.
   A stamp belongs to the location it was taken from, as its index points into that location's
   paths. */
static const WCHAR mapFile[] = L"\\Zedo\\lircrc";
static const WCHAR settingsFile[] = L"\\Zedo\\settings.ini";
static const WCHAR textSuffix[] = L".txt";

/* The variable's value in value (size units); 0 when it is unset or too long. */
static int ReadVariable(const WCHAR* name, WCHAR* value, DWORD size) {
  /* On success the call returns the length without the terminator, but for a buffer too small the
     size it needs, which is never below size. A variable set to nothing gives 0 and so counts as
     unset. */
  DWORD length = GetEnvironmentVariableW(name, value, size);
  return length > 0 && length < size;
}

/* The file of folderFile in %APPDATA%, then the same with .txt; none when APPDATA is unset or
   too long. */
static void FindInAppData(MapLocation* location, const WCHAR* folderFile, size_t folderFileSize) {
  WCHAR* primary = location->paths[0];
  size_t length;
  if (!ReadVariable(L"APPDATA", primary, MAP_PATH_SIZE)) return;
  length = wcslen(primary);
  /* Both sizes count a terminator, and the longer path with .txt must fit as well. For the map
     file that is 13 + 5 units, so an APPDATA of up to 1006 units passes. */
  if (length + folderFileSize / sizeof(WCHAR) + sizeof textSuffix / sizeof(WCHAR) > MAP_PATH_SIZE) {
    /* ReadVariable has already filled the first path; it is emptied again to match the pathCount
       of 0. */
    primary[0] = L'\0';
    return;
  }
  wcscpy(primary + length, folderFile);
  wcscpy(location->paths[1], primary);
  wcscat(location->paths[1], textSuffix);
  location->pathCount = 2;
}

void FindMapLocation(MapLocation* location) {
  memset(location, 0, sizeof *location);
  location->chosenByUser = ReadVariable(L"ZEDO_LIRCRC", location->paths[0], MAP_PATH_SIZE);
  if (location->chosenByUser) {
    location->pathCount = 1;
    return;
  }
  FindInAppData(location, mapFile, sizeof mapFile);
}

void FindSettingsLocation(MapLocation* location) {
  memset(location, 0, sizeof *location);
  FindInAppData(location, settingsFile, sizeof settingsFile);
}

MapFileStamp MapLocationStamp(const MapLocation* location) {
  MapFileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  unsigned i;
  /* Zeroed so that two stamps that found no file compare equal in every field; the index needs -1,
     because 0 is the first path. */
  memset(&stamp, 0, sizeof stamp);
  stamp.which = -1;
  for (i = 0; i < location->pathCount; ++i) {
    if (GetFileAttributesExW(location->paths[i], GetFileExInfoStandard, &attributes)) {
      stamp.which = (int)i;
      stamp.written = attributes.ftLastWriteTime;
      stamp.sizeHigh = attributes.nFileSizeHigh;
      stamp.sizeLow = attributes.nFileSizeLow;
      break;
    }
  }
  return stamp;
}

int SameMapFileStamp(const MapFileStamp* a, const MapFileStamp* b) {
  /* The index counts too: going over from one candidate to the other is a change even if time and
     size agree. */
  return a->which == b->which && a->written.dwLowDateTime == b->written.dwLowDateTime &&
         a->written.dwHighDateTime == b->written.dwHighDateTime && a->sizeHigh == b->sizeHigh &&
         a->sizeLow == b->sizeLow;
}

void FindFileInForce(const MapLocation* location, const MapFileStamp* stamp, FileInForce* file) {
  file->path[0] = '\0';
  file->present = stamp->which >= 0;
  if (location->pathCount == 0) return;
  MapPathText(location->paths[file->present ? stamp->which : 0], file->path, sizeof file->path);
}

void MapPathText(const WCHAR* path, char* text, unsigned size) {
  int length = WideCharToMultiByte(CP_UTF8, 0, path, -1, text, (int)size, NULL, NULL);
  if (length == 0) text[0] = '\0';
}
