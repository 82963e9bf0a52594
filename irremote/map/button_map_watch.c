/* The button map in force, read by a thread of the library.

   The thread and the player's thread share a MapWatch, freed by whichever lets go of it last;
   the thread also holds a reference on this module, so that a thread stuck in a read of an
   unanswering file after IR_Close ends in code that is still mapped. The thread hands each
   reading over through one pointer, swapped atomically: the player's thread takes it at its
   next poll and frees the reading that was in force, which only it uses; a reading handed
   over and replaced before it was taken is freed by the thread. */
#include "irremote/map/button_map_watch.h"

#include <stdlib.h>
#include <windows.h>

#include "irremote/library_thread.h"
#include "irremote/map/built_in_button_map.h"
#include "irremote/map/button_map_in_force.h"
#include "irremote/map/map_file_location.h"
#include "irremote/map/map_file_reading.h"
#include "irremote/whole_file_reading.h"

enum {
  CHECK_INTERVAL_MS = 1000,
  /* How long opening waits for the first reading. */
  FIRST_READING_WAIT_MS = 250,
  /* How long closing waits for the thread to end. */
  CLOSE_WAIT_MS = 200
};

typedef struct MapWatch {
  LONG references;
  HMODULE module;
  HANDLE stopEvent;
  /* Set once the first look at the file is done, read or not. */
  HANDLE firstLookEvent;
  /* Set to have the file read at once. */
  HANDLE readNowEvent;
  MapLocation location;
  MapReading* volatile handedOver;
  /* Under lock: why the last reading failed, empty after one that did not, and the file; the
     file in force at the last look (the first path, absent, before the first look). */
  CRITICAL_SECTION lock;
  MessageText failure;
  char failedPath[MAP_PATH_TEXT_SIZE];
  FileInForce file;
} MapWatch;

static MapWatch* watch;
static HANDLE watchThread;
static MapReading* inForce;
/* The first path looked for, for the status while nothing has been read. */
static char lookedForPath[MAP_PATH_TEXT_SIZE];

static void ReleaseWatch(MapWatch* shared) {
  if (InterlockedDecrement(&shared->references) != 0) return;
  free(shared->handedOver);
  if (shared->stopEvent != NULL) CloseHandle(shared->stopEvent);
  if (shared->firstLookEvent != NULL) CloseHandle(shared->firstLookEvent);
  if (shared->readNowEvent != NULL) CloseHandle(shared->readNowEvent);
  DeleteCriticalSection(&shared->lock);
  HeapFree(GetProcessHeap(), 0, shared);
}

static void HandOver(MapWatch* shared, MapReading* reading) {
  free(InterlockedExchangePointer((void* volatile*)&shared->handedOver, reading));
}

/* Keeps the failure for the status; sends it to the debugger when it is new. */
static void SetFailure(MapWatch* shared, const WCHAR* path, DWORD error) {
  MessageText failure;
  int isNew;
  DescribeReadFailure(&failure, path, error);
  EnterCriticalSection(&shared->lock);
  isNew = lstrcmpA(failure.text, shared->failure.text) != 0;
  shared->failure = failure;
  MapPathText(path, shared->failedPath, sizeof shared->failedPath);
  LeaveCriticalSection(&shared->lock);
  if (isNew) SendMapProblemToDebugger(failure.text);
}

static void ClearFailure(MapWatch* shared) {
  EnterCriticalSection(&shared->lock);
  MessageClear(&shared->failure);
  LeaveCriticalSection(&shared->lock);
}

/* Reads the file that stamp names (or notes that there is none) and hands the reading over;
   0 when it could not be read. */
static int ReadAndHandOver(MapWatch* shared, const MapFileStamp* stamp) {
  const MapLocation* location = &shared->location;
  const WCHAR* path = location->paths[stamp->which >= 0 ? stamp->which : 0];
  MapReading* reading = NULL;
  DWORD error = ERROR_FILE_NOT_FOUND;
  FileInForce file;
  FindFileInForce(location, stamp, &file);
  EnterCriticalSection(&shared->lock);
  shared->file = file;
  LeaveCriticalSection(&shared->lock);
  if (stamp->which >= 0 || location->chosenByUser) reading = ReadMapFile(path, &error);
  if (reading == NULL && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)) {
    reading = NoMapFile(path, location->chosenByUser);
    error = ERROR_OUTOFMEMORY;
  }
  if (reading == NULL) {
    SetFailure(shared, path, error);
    return 0;
  }
  ClearFailure(shared);
  HandOver(shared, reading);
  return 1;
}

/* Looks at the file about once a second: reads it when its stamp changed, and again after a
   reading that failed; reads it at once when asked to. */
static DWORD WINAPI WatchMain(LPVOID parameter) {
  MapWatch* shared = (MapWatch*)parameter;
  HMODULE module = shared->module;
  LibraryThreadWake wake;
  MapFileStamp stamp = MapLocationStamp(&shared->location);
  int readingDone = ReadAndHandOver(shared, &stamp);
  SetEvent(shared->firstLookEvent);
  while ((wake = AwaitNextLook(shared->stopEvent, shared->readNowEvent, CHECK_INTERVAL_MS)) !=
         WAKE_TO_STOP) {
    MapFileStamp current = MapLocationStamp(&shared->location);
    if (wake == WAKE_TO_LOOK && readingDone && SameMapFileStamp(&current, &stamp)) continue;
    stamp = current;
    readingDone = ReadAndHandOver(shared, &stamp);
  }
  ReleaseWatch(shared);
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

static MapWatch* NewWatch(void) {
  MapWatch* shared = (MapWatch*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof *shared);
  if (shared == NULL) return NULL;
  shared->references = 2;
  InitializeCriticalSection(&shared->lock);
  shared->stopEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->firstLookEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->readNowEvent = CreateEventA(NULL, FALSE, FALSE, NULL);
  FindMapLocation(&shared->location);
  MapPathText(shared->location.paths[0], shared->file.path, sizeof shared->file.path);
  return shared;
}

/* Starts the thread on a new watch; 0 when the system refuses. */
static int StartWatching(MapWatch* shared) {
  if (shared->stopEvent == NULL || shared->firstLookEvent == NULL || shared->readNowEvent == NULL) {
    return 0;
  }
  watchThread = StartLibraryThread(WatchMain, shared, &shared->module);
  return watchThread != NULL;
}

void ButtonMapWatchOpen(void) {
  MapWatch* shared;
  ButtonMapWatchClose();
  shared = NewWatch();
  if (shared == NULL) return;
  MapPathText(shared->location.paths[0], lookedForPath, sizeof lookedForPath);
  if (shared->location.pathCount == 0 || !StartWatching(shared)) {
    shared->references = 1;
    ReleaseWatch(shared);
    return;
  }
  watch = shared;
  WaitForSingleObject(shared->firstLookEvent, FIRST_READING_WAIT_MS);
  ButtonMapWatchRefresh();
}

void ButtonMapWatchClose(void) {
  free(inForce);
  inForce = NULL;
  if (watch == NULL) return;
  StopLibraryThread(watchThread, watch->stopEvent, CLOSE_WAIT_MS);
  watchThread = NULL;
  ReleaseWatch(watch);
  watch = NULL;
}

int ButtonMapWatchRefresh(void) {
  MapReading* taken;
  if (watch == NULL || watch->handedOver == NULL) return 0;
  taken = (MapReading*)InterlockedExchangePointer((void* volatile*)&watch->handedOver, NULL);
  if (taken == NULL) return 0;
  free(inForce);
  inForce = taken;
  return 1;
}

void ButtonMapWatchReadNow(void) {
  if (watch != NULL) SetEvent(watch->readNowEvent);
}

static int FileMapInForce(void) { return inForce != NULL && inForce->map.count > 0; }

ButtonTable ButtonMapWatchTable(void) {
  if (!FileMapInForce()) return BuiltInButtonTable();
  return ButtonMapInForce(&inForce->map);
}

/* The last reading's failure, empty when there is none; the file it names in path. */
static void CopyFailure(MessageText* failure, char* path, unsigned size) {
  MessageClear(failure);
  if (watch == NULL) return;
  EnterCriticalSection(&watch->lock);
  *failure = watch->failure;
  lstrcpynA(path, watch->failedPath, (int)size);
  LeaveCriticalSection(&watch->lock);
}

/* Why the built-in buttons apply: no file, a file without a usable entry, one not read. */
static void AppendWhyBuiltIn(MessageText* line) {
  MessageText failure;
  char failedPath[MAP_PATH_TEXT_SIZE];
  if (inForce == NULL) {
    CopyFailure(&failure, failedPath, sizeof failedPath);
    if (failure.text[0] != '\0') {
      MessageAppend(line, " (cannot read ");
      MessageAppend(line, failedPath);
    } else {
      MessageAppend(line, " (not read yet: ");
      MessageAppend(line, lookedForPath);
    }
  } else {
    MessageAppend(line, inForce->fileFound ? " (no usable entry in " : " (no file ");
    MessageAppend(line, inForce->path);
    if (!inForce->fileFound && watch->location.pathCount > 1) MessageAppend(line, " or lircrc.txt");
  }
  MessageAppend(line, ")");
}

void ButtonMapWatchDescribe(MessageText* line) {
  MessageClear(line);
  MessageAppend(line, "Button map: ");
  if (FileMapInForce()) {
    MessageAppend(line, inForce->path);
    MessageAppend(line, ", ");
    MessageAppendNumber(line, inForce->map.count);
    MessageAppend(line, inForce->map.count == 1 ? " entry" : " entries");
    MessageAppend(line, inForce->map.ownEntriesOnly ? ", instead of the built-in buttons"
                                                    : ", over the built-in buttons");
    return;
  }
  MessageAppend(line, "the built-in buttons");
  if (watch != NULL) AppendWhyBuiltIn(line);
}

int ButtonMapWatchDescribeProblem(MessageText* line) {
  MessageText failure;
  char failedPath[MAP_PATH_TEXT_SIZE];
  MessageClear(line);
  CopyFailure(&failure, failedPath, sizeof failedPath);
  if (failure.text[0] == '\0' && (inForce == NULL || inForce->problemCount == 0)) return 0;
  MessageAppend(line, "Map problem: ");
  if (failure.text[0] != '\0') {
    MessageAppend(line, failure.text);
    return 1;
  }
  MessageAppend(line, inForce->firstProblem.text);
  if (inForce->problemCount > 1) {
    MessageAppend(line, " (and ");
    MessageAppendNumber(line, inForce->problemCount - 1);
    MessageAppend(line, " more)");
  }
  return 1;
}

const char* ButtonMapWatchPath(void) { return FileMapInForce() ? inForce->path : ""; }

void ButtonMapWatchFile(FileInForce* file) {
  file->path[0] = '\0';
  file->present = 0;
  if (watch == NULL) return;
  EnterCriticalSection(&watch->lock);
  *file = watch->file;
  LeaveCriticalSection(&watch->lock);
}
