/* One of the library's files (the button map, settings.ini) watched by a thread of the
   library: it looks at the file about once a second and reads it when it changed, so that a
   file on storage that stops answering never holds the player's thread, which only takes a
   reading once it has been made. What the file is, how it is read and what is done with a
   reading are the FileWatchKind's; the thread, the hand-over and the file in force are here. */
#ifndef ZEDO_IRREMOTE_FILE_WATCH_H
#define ZEDO_IRREMOTE_FILE_WATCH_H

#include <windows.h>

#include "irremote/file_in_force.h"
#include "irremote/file_problems.h"
#include "irremote/map/map_file_location.h"
#include "irremote/message_text.h"

typedef struct FileWatchKind {
  /* Where the file may be, in the order looked for. */
  void (*findLocation)(MapLocation* location);
  /* Reads the file at path into a new reading (free() it), on the watch's thread: path is
     the file in force, else the first of the location (file says which, and whether it
     exists). NULL when it cannot be read, with the system's error in *error: the reading in
     force stays. */
  void* (*read)(const WCHAR* path, const FileInForce* file, const MapLocation* location,
                DWORD* error);
  /* Given each new reading on the watch's thread, before it is handed over, unless the watch
     is stopping; NULL when nothing is published at once. */
  void (*publish)(const void* reading);
} FileWatchKind;

/* Used from the player's thread only (the thread has a shared part of its own). */
typedef struct FileWatch {
  struct SharedFileWatch* shared;
  HANDLE thread;
  DWORD startTick;
  /* The reading in force, NULL before the first one is taken. */
  void* inForce;
  /* The location's first path (where a first file goes), and how many it has. */
  char lookedForPath[MAP_PATH_TEXT_SIZE];
  unsigned pathCount;
} FileWatch;

/* Finds the file and starts watching it; no reading is in force until the first one is
   taken. Nothing is watched when the location has no path or the system refuses. */
void FileWatchStart(FileWatch* watch, const FileWatchKind* kind);

/* Waits for the first reading until a moment after the start at most, and takes it. */
void FileWatchAwaitFirstReading(FileWatch* watch);

/* Stops watching without waiting long for a read that does not return: the thread ends on
   its own when it does. Frees the reading in force. */
void FileWatchClose(FileWatch* watch);

/* 1 while a thread watches the file. */
int FileWatchIsOn(const FileWatch* watch);

/* Takes a reading that the thread has made since the last call, if any: returns 1 when the
   reading in force was replaced (the one before is freed). Never waits on the file. */
int FileWatchRefresh(FileWatch* watch);

/* Has the thread read the file at once, changed or not; FileWatchRefresh takes the reading
   when it is done. */
void FileWatchReadNow(FileWatch* watch);

/* The last reading's failure as "FILE: cannot read the file (...)", empty after one that did
   not fail; the file it names (UTF-8) in path. */
void FileWatchFailure(const FileWatch* watch, MessageText* failure, char* path, unsigned size);

/* The status line: heading and the last reading's failure, else heading and the first of
   problems (those of the reading in force, NULL when none is) with the count of the others;
   0 (and an empty line) when there is neither. */
int FileWatchDescribeProblem(const FileWatch* watch, MessageText* line, const char* heading,
                             const FileProblems* problems);

/* The file for a setup: the one in force at the last look, else where a first one goes; no
   path when there is no place for one. */
void FileWatchFile(const FileWatch* watch, FileInForce* file);

#endif
