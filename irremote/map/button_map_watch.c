/* The button map in force, read by a thread of the library (file_watch.h). Only the
   player's thread uses the reading in force. */
#include "irremote/map/button_map_watch.h"

#include "irremote/file_watch.h"
#include "irremote/map/built_in_button_map.h"
#include "irremote/map/button_map_in_force.h"
#include "irremote/map/map_file_reading.h"

/* Ties the general file watch to button map files. The mapFile record supplies the functions that
   find and read one, and the single static watch holds the state that the public functions share.
   A finished reading is reached through the untyped watch.inForce, which InForce casts back to
   MapReading. Table, path and description all ask FileMapInForce, so they agree on whether the
   file or the built-in buttons apply. ButtonMapWatchOpen has to run before the rest have a watch
   to work on. */
static void* ReadMap(const WCHAR* path, const FileInForce* file, const MapLocation* location,
                     DWORD* error) {
  return ReadMapFile(path, file->present, location->chosenByUser, error);
}

static const FileWatchKind mapFile = {FindMapLocation, ReadMap, NULL};

static FileWatch watch;

static MapReading* InForce(void) { return (MapReading*)watch.inForce; }

void ButtonMapWatchOpen(void) {
  FileWatchStart(&watch, &mapFile);
  FileWatchAwaitFirstReading(&watch);
}

void ButtonMapWatchClose(void) { FileWatchClose(&watch); }

int ButtonMapWatchRefresh(void) { return FileWatchRefresh(&watch); }

void ButtonMapWatchReadNow(void) { FileWatchReadNow(&watch); }

/* A reading is not enough: a missing file also gives one, and a file without a usable entry leaves
   count at 0. */
static int FileMapInForce(void) { return InForce() != NULL && InForce()->map.count > 0; }

/* Ask for the table again once ButtonMapWatchRefresh has returned 1, since the bindings of the map
   before are then freed. */
ButtonTable ButtonMapWatchTable(void) {
  if (!FileMapInForce()) return BuiltInButtonTable();
  return ButtonMapInForce(&InForce()->map);
}

/* Why the built-in buttons apply: no file, a file without a usable entry, one not read. */
static void AppendWhyBuiltIn(MessageText* line) {
  const MapReading* inForce = InForce();
  MessageText failure;
  char failedPath[MAP_PATH_TEXT_SIZE];
  if (inForce == NULL) {
    FileWatchFailure(&watch, &failure, failedPath, sizeof failedPath);
    /* Without a reading, the failure text tells a read that failed from one still under way. */
    if (failure.text[0] != '\0') {
      MessageAppend(line, " (cannot read ");
      MessageAppend(line, failedPath);
    } else {
      MessageAppend(line, " (not read yet: ");
      MessageAppend(line, watch.lookedForPath);
    }
  } else {
    MessageAppend(line, inForce->fileFound ? " (no usable entry in " : " (no file ");
    MessageAppend(line, inForce->path);
    /* The reading names one path only, so the second name is added when more than one was looked
       for. */
    if (!inForce->fileFound && watch.pathCount > 1) MessageAppend(line, " or lircrc.txt");
  }
  MessageAppend(line, ")");
}

void ButtonMapWatchDescribe(MessageText* line) {
  MessageClear(line);
  MessageAppend(line, "Button map: ");
  if (FileMapInForce()) {
    const ButtonMap* map = &InForce()->map;
    MessageAppend(line, InForce()->path);
    MessageAppend(line, ", ");
    MessageAppendNumber(line, map->count);
    MessageAppend(line, map->count == 1 ? " entry" : " entries");
    MessageAppend(line, map->ownEntriesOnly ? ", instead of the built-in buttons"
                                            : ", over the built-in buttons");
    return;
  }
  MessageAppend(line, "the built-in buttons");
  if (FileWatchIsOn(&watch)) AppendWhyBuiltIn(line);
}

int ButtonMapWatchDescribeProblem(MessageText* line) {
  return FileWatchDescribeProblem(&watch, line,
                                  "Map problem: ", InForce() != NULL ? &InForce()->problems : NULL);
}

const char* ButtonMapWatchPath(void) { return FileMapInForce() ? InForce()->path : ""; }

void ButtonMapWatchFile(FileInForce* file) { FileWatchFile(&watch, file); }
