/* The settings in force, read by a thread of the library, from settings.ini or, while it is
   absent, settings.ini.txt (map_file_location.h).

   As for the button map (button_map_watch.c), the thread and the player's thread share a
   SettingsWatch, freed by whichever lets go of it last, and the thread holds a reference on
   this module. Each reading is handed over through one pointer swapped atomically, which the
   player's thread takes at its next poll; the display settings are also published at once in
   one packed value, so that any thread reads them without a lock. */
#include "irremote/settings/settings_watch.h"

#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "irremote/library_thread.h"
#include "irremote/map/map_file_location.h"
#include "irremote/settings/settings_reading.h"
#include "irremote/whole_file_reading.h"

enum {
  CHECK_INTERVAL_MS = 1000,
  /* How long opening waits for the first reading, from the start. */
  FIRST_READING_WAIT_MS = 250,
  /* How long closing waits for the thread to end. */
  CLOSE_WAIT_MS = 200
};

/* The display settings in one value: show in bit 0, the position in bits 1 and 2, the
   milliseconds above. */
#define PACKED_DISPLAY(show, position, milliseconds) \
  ((LONG)((show) | (position) << 1 | (milliseconds) << 3))

typedef struct SettingsWatch {
  LONG references;
  HMODULE module;
  HANDLE stopEvent;
  /* Set once the first look at the file is done, read or not. */
  HANDLE firstLookEvent;
  /* Set to have the file read at once. */
  HANDLE readNowEvent;
  MapLocation location;
  SettingsReading* volatile handedOver;
  /* Under lock: why the last reading failed, empty after one that did not; the file in force
     at the last look (the first path, absent, before the first look). */
  CRITICAL_SECTION lock;
  MessageText failure;
  FileInForce file;
} SettingsWatch;

static SettingsWatch* watch;
static HANDLE watchThread;
static DWORD startTick;
static SettingsReading* inForce;
static volatile LONG displayInForce =
    PACKED_DISPLAY(1, IR_DISPLAY_BOTTOM, IR_DISPLAY_DEFAULT_MILLISECONDS);

static void PublishDisplay(const IrDisplaySettings* display) {
  InterlockedExchange(&displayInForce,
                      PACKED_DISPLAY(display->show, display->position, display->milliseconds));
}

void SettingsWatchDisplay(IrDisplaySettings* display) {
  LONG packed = InterlockedCompareExchange(&displayInForce, 0, 0);
  display->show = (unsigned long)packed & 1;
  display->position = (unsigned long)packed >> 1 & 3;
  display->milliseconds = (unsigned long)packed >> 3;
}

static void ReleaseWatch(SettingsWatch* shared) {
  if (InterlockedDecrement(&shared->references) != 0) return;
  free(shared->handedOver);
  if (shared->stopEvent != NULL) CloseHandle(shared->stopEvent);
  if (shared->firstLookEvent != NULL) CloseHandle(shared->firstLookEvent);
  if (shared->readNowEvent != NULL) CloseHandle(shared->readNowEvent);
  DeleteCriticalSection(&shared->lock);
  HeapFree(GetProcessHeap(), 0, shared);
}

static void SetFailure(SettingsWatch* shared, const MessageText* failure, const FileInForce* file) {
  EnterCriticalSection(&shared->lock);
  shared->failure = *failure;
  shared->file = *file;
  LeaveCriticalSection(&shared->lock);
}

/* Reads the file that stamp names (the defaults when there is none) and hands the reading
   over; 0 when it could not be read, which keeps the settings in force. */
static int ReadAndHandOver(SettingsWatch* shared, const MapFileStamp* stamp) {
  const WCHAR* path = shared->location.paths[stamp->which >= 0 ? stamp->which : 0];
  MessageText failure;
  FileInForce file;
  DWORD error;
  SettingsReading* reading;
  FindFileInForce(&shared->location, stamp, &file);
  reading = ReadSettingsFile(path, file.path, &error);
  MessageClear(&failure);
  if (reading == NULL) {
    DescribeReadFailure(&failure, path, error);
  } else if (WaitForSingleObject(shared->stopEvent, 0) == WAIT_TIMEOUT) {
    PublishDisplay(&reading->settings.display);
  }
  SetFailure(shared, &failure, &file);
  if (reading == NULL) return 0;
  free(InterlockedExchangePointer((void* volatile*)&shared->handedOver, reading));
  return 1;
}

/* Looks at the file about once a second: reads it when its stamp changed, and again after a
   reading that failed; reads it at once when asked to. */
static DWORD WINAPI WatchMain(LPVOID parameter) {
  SettingsWatch* shared = (SettingsWatch*)parameter;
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

static SettingsWatch* NewWatch(void) {
  SettingsWatch* shared =
      (SettingsWatch*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof *shared);
  if (shared == NULL) return NULL;
  shared->references = 2;
  InitializeCriticalSection(&shared->lock);
  shared->stopEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->firstLookEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->readNowEvent = CreateEventA(NULL, FALSE, FALSE, NULL);
  FindSettingsLocation(&shared->location);
  MapPathText(shared->location.paths[0], shared->file.path, sizeof shared->file.path);
  return shared;
}

void SettingsWatchStart(void) {
  SettingsWatch* shared;
  Settings defaults;
  SettingsWatchClose();
  SettingsDefaults(&defaults);
  PublishDisplay(&defaults.display);
  startTick = GetTickCount();
  shared = NewWatch();
  if (shared == NULL) return;
  if (shared->location.pathCount == 0 || shared->stopEvent == NULL ||
      shared->firstLookEvent == NULL || shared->readNowEvent == NULL ||
      (watchThread = StartLibraryThread(WatchMain, shared, &shared->module)) == NULL) {
    shared->references = 1;
    ReleaseWatch(shared);
    return;
  }
  watch = shared;
}

void SettingsWatchAwaitFirstReading(void) {
  DWORD waited = GetTickCount() - startTick;
  if (watch == NULL) return;
  WaitForSingleObject(watch->firstLookEvent,
                      waited < FIRST_READING_WAIT_MS ? FIRST_READING_WAIT_MS - waited : 0);
  SettingsWatchRefresh();
}

void SettingsWatchClose(void) {
  free(inForce);
  inForce = NULL;
  if (watch == NULL) return;
  StopLibraryThread(watchThread, watch->stopEvent, CLOSE_WAIT_MS);
  watchThread = NULL;
  ReleaseWatch(watch);
  watch = NULL;
}

int SettingsWatchRefresh(void) {
  SettingsReading* taken;
  if (watch == NULL || watch->handedOver == NULL) return 0;
  taken = (SettingsReading*)InterlockedExchangePointer((void* volatile*)&watch->handedOver, NULL);
  if (taken == NULL) return 0;
  free(inForce);
  inForce = taken;
  return 1;
}

void SettingsWatchReadNow(void) {
  if (watch != NULL) SetEvent(watch->readNowEvent);
}

const LircAddress* SettingsWatchAddress(void) {
  return inForce != NULL && inForce->settings.hasAddress ? &inForce->settings.address : NULL;
}

int SettingsWatchDescribeProblem(MessageText* line) {
  MessageText failure;
  MessageClear(line);
  if (watch == NULL) return 0;
  EnterCriticalSection(&watch->lock);
  failure = watch->failure;
  LeaveCriticalSection(&watch->lock);
  if (failure.text[0] == '\0' && (inForce == NULL || inForce->problemCount == 0)) return 0;
  MessageAppend(line, "Settings problem: ");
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

void SettingsWatchFile(FileInForce* file) {
  file->path[0] = '\0';
  file->present = 0;
  if (watch == NULL) return;
  EnterCriticalSection(&watch->lock);
  *file = watch->file;
  LeaveCriticalSection(&watch->lock);
}
