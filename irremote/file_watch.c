/* A file of the library's, read by a thread of the library.

   The thread and the player's thread share a SharedFileWatch, freed by whichever lets go of
   it last; the thread also holds a reference on this module, so that a thread stuck in a read
   of an unanswering file after IR_Close ends in code that is still mapped. The thread hands
   each reading over through one pointer, swapped atomically: the player's thread takes it at
   its next poll and frees the reading that was in force, which only it uses; a reading handed
   over and replaced before it was taken is freed by the thread. */
#include "irremote/file_watch.h"

#include <stdlib.h>

#include "irremote/library_thread.h"
#include "irremote/whole_file_reading.h"

enum {
  CHECK_INTERVAL_MS = 1000,
  /* How long the first reading is waited for, from the start. */
  FIRST_READING_WAIT_MS = 250,
  /* How long closing waits for the thread to end. */
  CLOSE_WAIT_MS = 200
};

typedef struct SharedFileWatch {
  LONG references;
  HMODULE module;
  const FileWatchKind* kind;
  HANDLE stopEvent;
  /* Set once the first look at the file is done, read or not. */
  HANDLE firstLookEvent;
  /* Set to have the file read at once. */
  HANDLE readNowEvent;
  MapLocation location;
  void* volatile handedOver;
  /* Under lock: why the last reading failed, empty after one that did not, and the file; the
     file in force at the last look (the first path, absent, before the first look). */
  CRITICAL_SECTION lock;
  MessageText failure;
  char failedPath[MAP_PATH_TEXT_SIZE];
  FileInForce file;
} SharedFileWatch;

static void ReleaseShared(SharedFileWatch* shared) {
  if (InterlockedDecrement(&shared->references) != 0) return;
  free(shared->handedOver);
  if (shared->stopEvent != NULL) CloseHandle(shared->stopEvent);
  if (shared->firstLookEvent != NULL) CloseHandle(shared->firstLookEvent);
  if (shared->readNowEvent != NULL) CloseHandle(shared->readNowEvent);
  DeleteCriticalSection(&shared->lock);
  HeapFree(GetProcessHeap(), 0, shared);
}

/* Keeps the failure (empty for none) for the status; sends it to the debugger when it is
   new. */
static void SetFailure(SharedFileWatch* shared, const MessageText* failure, const char* path) {
  int isNew;
  EnterCriticalSection(&shared->lock);
  isNew = lstrcmpA(failure->text, shared->failure.text) != 0;
  shared->failure = *failure;
  lstrcpynA(shared->failedPath, path, sizeof shared->failedPath);
  LeaveCriticalSection(&shared->lock);
  if (isNew && failure->text[0] != '\0') SendProblemToDebugger(failure->text);
}

/* Reads the file that stamp names (or the first of the location when there is none) and
   hands the reading over; 0 when it could not be read. */
static int ReadAndHandOver(SharedFileWatch* shared, const MapFileStamp* stamp) {
  const MapLocation* location = &shared->location;
  const WCHAR* path = location->paths[stamp->which >= 0 ? stamp->which : 0];
  MessageText failure;
  FileInForce file;
  DWORD error = ERROR_OUTOFMEMORY;
  void* reading;
  FindFileInForce(location, stamp, &file);
  EnterCriticalSection(&shared->lock);
  shared->file = file;
  LeaveCriticalSection(&shared->lock);
  reading = shared->kind->read(path, &file, location, &error);
  MessageClear(&failure);
  if (reading == NULL) DescribeReadFailure(&failure, path, error);
  SetFailure(shared, &failure, file.path);
  if (reading == NULL) return 0;
  if (shared->kind->publish != NULL && WaitForSingleObject(shared->stopEvent, 0) == WAIT_TIMEOUT) {
    shared->kind->publish(reading);
  }
  free(InterlockedExchangePointer((void* volatile*)&shared->handedOver, reading));
  return 1;
}

/* Looks at the file about once a second: reads it when its stamp changed, and again after a
   reading that failed; reads it at once when asked to. */
static DWORD WINAPI WatchMain(LPVOID parameter) {
  SharedFileWatch* shared = (SharedFileWatch*)parameter;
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
  ReleaseShared(shared);
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

static SharedFileWatch* NewShared(const FileWatchKind* kind) {
  SharedFileWatch* shared =
      (SharedFileWatch*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof *shared);
  if (shared == NULL) return NULL;
  shared->references = 2;
  shared->kind = kind;
  InitializeCriticalSection(&shared->lock);
  shared->stopEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->firstLookEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->readNowEvent = CreateEventA(NULL, FALSE, FALSE, NULL);
  kind->findLocation(&shared->location);
  MapPathText(shared->location.paths[0], shared->file.path, sizeof shared->file.path);
  return shared;
}

void FileWatchStart(FileWatch* watch, const FileWatchKind* kind) {
  SharedFileWatch* shared;
  FileWatchClose(watch);
  watch->startTick = GetTickCount();
  shared = NewShared(kind);
  if (shared == NULL) return;
  lstrcpynA(watch->lookedForPath, shared->file.path, sizeof watch->lookedForPath);
  watch->pathCount = shared->location.pathCount;
  if (shared->location.pathCount == 0 || shared->stopEvent == NULL ||
      shared->firstLookEvent == NULL || shared->readNowEvent == NULL ||
      (watch->thread = StartLibraryThread(WatchMain, shared, &shared->module)) == NULL) {
    shared->references = 1;
    ReleaseShared(shared);
    return;
  }
  watch->shared = shared;
}

void FileWatchAwaitFirstReading(FileWatch* watch) {
  DWORD waited = GetTickCount() - watch->startTick;
  if (watch->shared == NULL) return;
  WaitForSingleObject(watch->shared->firstLookEvent,
                      waited < FIRST_READING_WAIT_MS ? FIRST_READING_WAIT_MS - waited : 0);
  FileWatchRefresh(watch);
}

void FileWatchClose(FileWatch* watch) {
  free(watch->inForce);
  watch->inForce = NULL;
  if (watch->shared == NULL) return;
  StopLibraryThread(watch->thread, watch->shared->stopEvent, CLOSE_WAIT_MS);
  watch->thread = NULL;
  ReleaseShared(watch->shared);
  watch->shared = NULL;
}

int FileWatchIsOn(const FileWatch* watch) { return watch->shared != NULL; }

int FileWatchRefresh(FileWatch* watch) {
  void* taken;
  if (watch->shared == NULL || watch->shared->handedOver == NULL) return 0;
  taken = InterlockedExchangePointer((void* volatile*)&watch->shared->handedOver, NULL);
  if (taken == NULL) return 0;
  free(watch->inForce);
  watch->inForce = taken;
  return 1;
}

void FileWatchReadNow(FileWatch* watch) {
  if (watch->shared != NULL) SetEvent(watch->shared->readNowEvent);
}

void FileWatchFailure(const FileWatch* watch, MessageText* failure, char* path, unsigned size) {
  MessageClear(failure);
  if (size > 0) path[0] = '\0';
  if (watch->shared == NULL) return;
  EnterCriticalSection(&watch->shared->lock);
  *failure = watch->shared->failure;
  lstrcpynA(path, watch->shared->failedPath, (int)size);
  LeaveCriticalSection(&watch->shared->lock);
}

void FileWatchFile(const FileWatch* watch, FileInForce* file) {
  file->path[0] = '\0';
  file->present = 0;
  if (watch->shared == NULL) return;
  EnterCriticalSection(&watch->shared->lock);
  *file = watch->shared->file;
  LeaveCriticalSection(&watch->shared->lock);
}

int FileWatchDescribeProblem(const FileWatch* watch, MessageText* line, const char* heading,
                             const FileProblems* problems) {
  MessageText failure;
  char failedPath[MAP_PATH_TEXT_SIZE];
  FileWatchFailure(watch, &failure, failedPath, sizeof failedPath);
  return DescribeFileProblem(line, heading, &failure, problems);
}
