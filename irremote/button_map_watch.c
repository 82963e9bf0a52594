/* The button map in force: the one from the user's lircrc file (ZEDO_LIRCRC, else
   %APPDATA%\Zedo\lircrc) when it gives one, else the built-in table; read again when the file
   changes.

   The check runs on the poll path: one GetFileAttributesExA, at most once a second, which
   costs a few microseconds on a local file. Only a changed file is read again, at most 64 KiB,
   so a tick never waits on anything but that one small read. */
#include "irremote/button_map_watch.h"

#include <string.h>
#include <windows.h>

#include "irremote/button_map_file.h"
#include "irremote/button_map_in_force.h"
#include "irremote/message_text.h"

enum { CHECK_INTERVAL_MS = 1000, PATH_SIZE = 1024 };

typedef struct FileStamp {
  int exists;
  FILETIME written;
  DWORD sizeHigh;
  DWORD sizeLow;
} FileStamp;

static char path[PATH_SIZE];
/* Set when ZEDO_LIRCRC names the file: then a missing file is worth a message. */
static int pathChosenByUser;
static FileStamp stamp;
static DWORD lastCheckTick;
static ButtonMap fileMap;
static ButtonTable activeTable;
static MessageText firstProblem;
static unsigned problemCount;

/* Sends each message to the debugger and keeps the first problem for the status. */
static void ReportProblem(void* context, ButtonMapMessageKind kind, const char* message) {
  (void)context;
  OutputDebugStringA(message);
  OutputDebugStringA("\n");
  if (kind == BUTTON_MAP_NOTE || problemCount++ > 0) return;
  MessageClear(&firstProblem);
  MessageAppend(&firstProblem, message);
}

static void FindPath(void) {
  DWORD length = GetEnvironmentVariableA("ZEDO_LIRCRC", path, PATH_SIZE);
  pathChosenByUser = length > 0 && length < PATH_SIZE;
  if (pathChosenByUser) return;
  length = GetEnvironmentVariableA("APPDATA", path, PATH_SIZE);
  if (length == 0 || length + sizeof "\\Zedo\\lircrc" > PATH_SIZE) {
    path[0] = '\0';
    return;
  }
  strcat(path, "\\Zedo\\lircrc");
}

static FileStamp CurrentStamp(void) {
  FileStamp current;
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  memset(&current, 0, sizeof current);
  if (path[0] != '\0' && GetFileAttributesExA(path, GetFileExInfoStandard, &attributes)) {
    current.exists = 1;
    current.written = attributes.ftLastWriteTime;
    current.sizeHigh = attributes.nFileSizeHigh;
    current.sizeLow = attributes.nFileSizeLow;
  }
  return current;
}

static int SameStamp(const FileStamp* a, const FileStamp* b) {
  return a->exists == b->exists && a->written.dwLowDateTime == b->written.dwLowDateTime &&
         a->written.dwHighDateTime == b->written.dwHighDateTime && a->sizeHigh == b->sizeHigh &&
         a->sizeLow == b->sizeLow;
}

static void ReadMap(void) {
  fileMap.count = 0;
  problemCount = 0;
  if (stamp.exists || pathChosenByUser) {
    ReadButtonMapFile(path, &fileMap, ReportProblem, NULL);
  }
  activeTable = ButtonMapInForce(&fileMap);
}

void ButtonMapWatchOpen(void) {
  FindPath();
  stamp = CurrentStamp();
  lastCheckTick = GetTickCount();
  ReadMap();
}

int ButtonMapWatchRefresh(void) {
  FileStamp current;
  DWORD now = GetTickCount();
  /* Unsigned difference: the wrap of the tick count does no harm. */
  if (now - lastCheckTick < CHECK_INTERVAL_MS) return 0;
  lastCheckTick = now;
  current = CurrentStamp();
  if (SameStamp(&current, &stamp)) return 0;
  stamp = current;
  ReadMap();
  return 1;
}

ButtonTable ButtonMapWatchTable(void) { return activeTable; }

void ButtonMapWatchDescribe(MessageText* line) {
  MessageClear(line);
  MessageAppend(line, "Button map: ");
  if (fileMap.count > 0) {
    MessageAppend(line, path);
    MessageAppend(line, ", ");
    MessageAppendNumber(line, fileMap.count);
    MessageAppend(line, fileMap.count == 1 ? " entry" : " entries");
    MessageAppend(line, fileMap.ownEntriesOnly ? ", instead of the built-in buttons"
                                               : ", over the built-in buttons");
    return;
  }
  MessageAppend(line, "the built-in buttons");
  if (path[0] == '\0') return;
  MessageAppend(line, stamp.exists ? " (no usable entry in " : " (no file ");
  MessageAppend(line, path);
  MessageAppend(line, ")");
}

int ButtonMapWatchDescribeProblem(MessageText* line) {
  MessageClear(line);
  if (problemCount == 0) return 0;
  MessageAppend(line, "Map problem: ");
  MessageAppend(line, firstProblem.text);
  if (problemCount > 1) {
    MessageAppend(line, " (and ");
    MessageAppendNumber(line, problemCount - 1);
    MessageAppend(line, " more)");
  }
  return 1;
}

const char* ButtonMapWatchPath(void) { return path; }
