/* A stand-in for the IR receiver library that plays back scripted key codes.
   ZEDO_FAKE_KEYS: comma-separated entries CODE or CODE@MS (CODE in C notation; MS: sleep
   before returning the code); one entry per IR_GetKeyCode call, 0 once they are used up.
   ZEDO_FAKE_OPEN: the result of IR_Open (default 1).
   IR_GetStatus plays back scripted texts in UTF-8, given with '|' for each CR LF. They change once
   ZEDO_FAKE_CHANGE_AFTER (default 0) IR_GetKeyCode calls have been made:
   ZEDO_FAKE_STATUS: the status lines (part 0), until the change if the next one is set;
   ZEDO_FAKE_STATUS_LATER: the status lines after the change;
   ZEDO_FAKE_LIRCRC: the lircrc block (part 1) after the change; empty before.
   ZEDO_FAKE_BINDINGS: the bindings in force (part 2), until IR_RereadFiles is called;
   ZEDO_FAKE_BINDINGS_LATER: the bindings after that call. Unless the script starts with a
   "map" or "settings" line of its own, the lines "map<TAB>PATH<TAB>STATE" and
   "settings<TAB>PATH<TAB>STATE" come first, found as the library finds its files (ZEDO_LIRCRC, else
   lircrc or lircrc.txt in %APPDATA%\Zedo; settings.ini or settings.ini.txt there) at each call.
   ZEDO_FAKE_REPORT_READS (set to anything): each reading of the bindings is reported as
   "bindings-read".
   IR_LearnPress plays back ZEDO_FAKE_LEARN, entries "REMOTE BUTTON REPEAT" separated by ',', one
   per call, but only as many as ZEDO_FAKE_LEARN_RELEASED (a count that the test host raises in
   its own environment) allows; each one taken is reported as "learn REMOTE BUTTON REPEAT".
   IR_RereadFiles is reported as "reread".
   ZEDO_FAKE_REPORTS: entries CODE@MS played by a thread from a successful IR_Open on: after
   MS ms, CODE waits to be returned by the next IR_GetKeyCode (before the ZEDO_FAKE_KEYS
   script), "report CODE" is written and, once IR_SetReportNotify has named a window, its
   message is posted there.
   IR_GetDisplaySettings fills the settings from ZEDO_FAKE_DISPLAY, "SHOW,POSITION,MS" (numbers
   of ir_display_settings.h; fields left out keep the defaults 1, 0, 1500), and
   ZEDO_FAKE_DISPLAY_SIZE bounds the bytes it fills (default: all it is given). Every call but those
   of IR_GetStatus and IR_GetDisplaySettings is reported on stdout: "ir-load locked|unlocked"
   (whether another handle on the file denied opening it for deletion, the access a rename
   needs, while the library was being loaded; the mapping of the image alone does not),
   "ir-open", "key CODE", "at TICK" (GetTickCount when the previous key code was returned,
   reported at the next call, so that nothing runs between that reading and the caller's
   own), "ir-close", "ir-unload" (freed with FreeLibrary). Builds without one of the eight
   functions make the libraries that lack it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "irremote/ir_display_settings.h"

#define FAKE_EXPORT __declspec(dllexport) DWORD WINAPI

static char keyScript[4096];
static const char* nextEntry;
static DWORD keyTick;
static int keyTickPending;
static DWORD keyCalls;

#define FAKE_STATUS_SIZE 1024
#define FAKE_BINDINGS_SIZE 4096
static char statusLines[FAKE_STATUS_SIZE];
static char laterStatusLines[FAKE_STATUS_SIZE];
static int laterStatusSet;
static char lircrcBlock[FAKE_STATUS_SIZE];
static DWORD changeAfterCalls;
static char bindings[FAKE_BINDINGS_SIZE];
static char laterBindings[FAKE_BINDINGS_SIZE];
static int bindingsSet;
static int laterBindingsSet;
static int filesReread;
static int bindingsReadsReported;

static CRITICAL_SECTION reportLock;
static DWORD waitingReport; /* 0: none */
static HWND notifyWindow;
static UINT notifyMessage;
static HANDLE reportThread;
static HANDLE stopReports;

static void Report(const char* line) {
  DWORD written;
  char text[128];
  int length = snprintf(text, sizeof text, "%s\n", line);
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)length, &written, NULL);
}

/* Whether the library file can be opened for deletion right now. */
static int FileOpenForDeletion(HINSTANCE self) {
  wchar_t path[MAX_PATH];
  HANDLE file;
  if (GetModuleFileNameW(self, path, MAX_PATH) == 0) return 0;
  file = CreateFileW(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

static void ReportKeyTick(void) {
  char line[32];
  if (!keyTickPending) return;
  snprintf(line, sizeof line, "at %lu", (unsigned long)keyTick);
  Report(line);
  keyTickPending = 0;
}

/* The variable's value in UTF-8 with every '|' turned into CR LF, in text of capacity bytes; 0
   when it is not set or too long. */
static int ReadScriptedTextOf(const wchar_t* name, char* text, size_t capacity) {
  wchar_t wide[FAKE_BINDINGS_SIZE];
  char value[FAKE_BINDINGS_SIZE];
  const char* from;
  size_t length = 0;
  DWORD size = GetEnvironmentVariableW(name, wide, (DWORD)capacity);
  text[0] = '\0';
  if (size == 0 || size >= capacity) return 0;
  if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, value, sizeof value, NULL, NULL) == 0) return 0;
  for (from = value; *from != '\0' && length + 3 <= capacity; ++from) {
    if (*from == '|') {
      text[length++] = '\r';
      text[length++] = '\n';
    } else {
      text[length++] = *from;
    }
  }
  text[length] = '\0';
  return 1;
}

static int ReadScriptedText(const wchar_t* name, char* text) {
  return ReadScriptedTextOf(name, text, FAKE_STATUS_SIZE);
}

static void ReadStatusScript(void) {
  char value[32];
  ReadScriptedText(L"ZEDO_FAKE_STATUS", statusLines);
  laterStatusSet = ReadScriptedText(L"ZEDO_FAKE_STATUS_LATER", laterStatusLines);
  ReadScriptedText(L"ZEDO_FAKE_LIRCRC", lircrcBlock);
  bindingsSet = ReadScriptedTextOf(L"ZEDO_FAKE_BINDINGS", bindings, sizeof bindings);
  laterBindingsSet =
      ReadScriptedTextOf(L"ZEDO_FAKE_BINDINGS_LATER", laterBindings, sizeof laterBindings);
  if (GetEnvironmentVariableA("ZEDO_FAKE_CHANGE_AFTER", value, sizeof value) != 0) {
    changeAfterCalls = (DWORD)strtoul(value, NULL, 10);
  }
  bindingsReadsReported =
      GetEnvironmentVariableA("ZEDO_FAKE_REPORT_READS", value, sizeof value) != 0;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    Report(FileOpenForDeletion(self) ? "ir-load unlocked" : "ir-load locked");
    if (GetEnvironmentVariableA("ZEDO_FAKE_KEYS", keyScript, sizeof keyScript) >=
        sizeof keyScript) {
      keyScript[0] = '\0';
    }
    nextEntry = keyScript;
    ReadStatusScript();
    InitializeCriticalSection(&reportLock);
  }
  if (reason == DLL_PROCESS_DETACH && reserved == NULL) Report("ir-unload");
  return TRUE;
}

#if !defined(FAKE_WITHOUT_IR_OPEN)
static char reportScript[1024];

static DWORD WINAPI PlayReports(LPVOID unused) {
  const char* entry = reportScript;
  char* end;
  char line[32];
  (void)unused;
  while (*entry != '\0') {
    const DWORD code = (DWORD)strtoul(entry, &end, 0);
    const DWORD pause = *end == '@' ? (DWORD)strtoul(end + 1, &end, 10) : 0;
    entry = *end == ',' ? end + 1 : end + strlen(end);
    if (WaitForSingleObject(stopReports, pause) != WAIT_TIMEOUT) break;
    /* Under the lock, so that the report is written before IR_GetKeyCode can take it. The
       message is posted before the line is written: a poll tick taken from the queue after the
       line then comes after the message too, and counts as one that passed the report by. */
    EnterCriticalSection(&reportLock);
    waitingReport = code;
    if (notifyWindow != NULL) PostMessageA(notifyWindow, notifyMessage, 0, 0);
    snprintf(line, sizeof line, "report %lu", (unsigned long)code);
    Report(line);
    LeaveCriticalSection(&reportLock);
  }
  return 0;
}

static void StartReports(void) {
  if (GetEnvironmentVariableA("ZEDO_FAKE_REPORTS", reportScript, sizeof reportScript) == 0 ||
      reportScript[sizeof reportScript - 1] != '\0') {
    return;
  }
  stopReports = CreateEventA(NULL, TRUE, FALSE, NULL);
  reportThread = CreateThread(NULL, 0, PlayReports, NULL, 0, NULL);
}

FAKE_EXPORT IR_Open(HWND window, DWORD reserved1, DWORD reserved2, DWORD reserved3) {
  char value[32];
  DWORD result = 1;
  (void)reserved1;
  (void)reserved2;
  (void)reserved3;
  Report(IsWindow(window) ? "ir-open" : "ir-open without a window");
  if (GetEnvironmentVariableA("ZEDO_FAKE_OPEN", value, sizeof value) != 0) {
    result = (DWORD)strtoul(value, NULL, 0);
  }
  if ((result & 0xFF) != 0) StartReports();
  return result;
}
#endif

#if !defined(FAKE_WITHOUT_IR_CLOSE)
static void StopReports(void) {
  if (reportThread == NULL) return;
  SetEvent(stopReports);
  WaitForSingleObject(reportThread, INFINITE);
  CloseHandle(reportThread);
  CloseHandle(stopReports);
  reportThread = NULL;
  notifyWindow = NULL;
}

FAKE_EXPORT IR_Close(HWND window, DWORD reserved) {
  (void)reserved;
  StopReports();
  ReportKeyTick();
  Report(IsWindow(window) ? "ir-close" : "ir-close without a window");
  return 1;
}
#endif

#if !defined(FAKE_WITHOUT_IR_GET_KEY_CODE)
static DWORD TakeWaitingReport(void) {
  DWORD code;
  EnterCriticalSection(&reportLock);
  code = waitingReport;
  waitingReport = 0;
  LeaveCriticalSection(&reportLock);
  return code;
}

/* The next entry of the ZEDO_FAKE_KEYS script, after its pause; 0 when none is left. */
static DWORD NextScriptedKey(int* scripted) {
  char* end;
  DWORD code;
  *scripted = nextEntry != NULL && *nextEntry != '\0';
  if (!*scripted) return 0;
  code = (DWORD)strtoul(nextEntry, &end, 0);
  if (*end == '@') Sleep((DWORD)strtoul(end + 1, &end, 10));
  nextEntry = *end == ',' ? end + 1 : end + strlen(end);
  return code;
}

FAKE_EXPORT IR_GetKeyCode(DWORD* keyState) {
  char line[64];
  int scripted = 1;
  DWORD code;
  ReportKeyTick();
  ++keyCalls;
  if (*keyState != 0) Report("key-state not zero");
  code = TakeWaitingReport();
  if (code == 0) code = NextScriptedKey(&scripted);
  if (!scripted) return 0;
  snprintf(line, sizeof line, "key %lu", (unsigned long)code);
  Report(line);
  *keyState = 0xDEADBEEF;
  keyTickPending = 1;
  keyTick = GetTickCount();
  return code;
}
#endif

#if !defined(FAKE_WITHOUT_IR_SET_REPORT_NOTIFY)
FAKE_EXPORT IR_SetReportNotify(HWND window, DWORD message) {
  EnterCriticalSection(&reportLock);
  notifyWindow = window;
  notifyMessage = (UINT)message;
  LeaveCriticalSection(&reportLock);
  return 1;
}
#endif

#if !defined(FAKE_WITHOUT_IR_GET_STATUS)
#define FAKE_PATH_SIZE 1024

static int FileExists(const wchar_t* path) {
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

/* Appends "NAME<TAB>PATH<TAB>STATE" and CR LF to text (capacity bytes): the file that
   variable names, else the first of %APPDATA%\Zedo\FILE and FILE.txt that exists, else
   where a first one goes. */
static void AppendFileLine(char* text, size_t capacity, const char* name, const wchar_t* variable,
                           const wchar_t* file) {
  wchar_t path[FAKE_PATH_SIZE] = L"";
  char utf8[3 * FAKE_PATH_SIZE] = "";
  int present = 0;
  DWORD length = variable != NULL ? GetEnvironmentVariableW(variable, path, FAKE_PATH_SIZE) : 0;
  if (length > 0 && length < FAKE_PATH_SIZE) {
    present = FileExists(path);
  } else if ((length = GetEnvironmentVariableW(L"APPDATA", path, FAKE_PATH_SIZE)) > 0 &&
             length + wcslen(file) + 12 < FAKE_PATH_SIZE) {
    const size_t end = wcslen(path) + 6 + wcslen(file);
    wcscat(path, L"\\Zedo\\");
    wcscat(path, file);
    present = FileExists(path);
    if (!present) {
      wcscat(path, L".txt");
      present = FileExists(path);
      if (!present) path[end] = L'\0';
    }
  } else {
    path[0] = L'\0';
  }
  WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8, sizeof utf8, NULL, NULL);
  snprintf(text + strlen(text), capacity - strlen(text), "%s\t%s\t%s\r\n", name, utf8,
           present ? "present" : "absent");
}

/* The scripted bindings, after the files' lines unless the script gives its own; empty
   without a script. */
static const char* BindingsText(void) {
  static char text[FAKE_BINDINGS_SIZE + 2 * 3 * FAKE_PATH_SIZE];
  const int later = filesReread && laterBindingsSet;
  const char* script = later ? laterBindings : bindings;
  if ((!later && !bindingsSet) || strncmp(script, "map\t", 4) == 0 ||
      strncmp(script, "settings\t", 9) == 0) {
    return script;
  }
  text[0] = '\0';
  AppendFileLine(text, sizeof text, "map", L"ZEDO_LIRCRC", L"lircrc");
  AppendFileLine(text, sizeof text, "settings", NULL, L"settings.ini");
  snprintf(text + strlen(text), sizeof text - strlen(text), "%s", script);
  return text;
}

FAKE_EXPORT IR_GetStatus(DWORD part, char* text, DWORD size) {
  const int changed = keyCalls >= changeAfterCalls;
  const char* source = "";
  size_t length;
  if (part == 0) source = changed && laterStatusSet ? laterStatusLines : statusLines;
  if (part == 1 && changed) source = lircrcBlock;
  if (part == 2) source = BindingsText();
  if (part == 2 && bindingsReadsReported) Report("bindings-read");
  if (size == 0) return 0;
  length = strlen(source);
  if (length > size - 1) length = size - 1;
  memcpy(text, source, length);
  text[length] = '\0';
  return (DWORD)length;
}
#endif

#if !defined(FAKE_WITHOUT_IR_GET_DISPLAY_SETTINGS)
FAKE_EXPORT IR_GetDisplaySettings(IrDisplaySettings* settings, DWORD size) {
  IrDisplaySettings scripted = {1, IR_DISPLAY_BOTTOM, IR_DISPLAY_DEFAULT_MILLISECONDS};
  char value[64];
  DWORD filled = size < sizeof scripted ? size : (DWORD)sizeof scripted;
  if (GetEnvironmentVariableA("ZEDO_FAKE_DISPLAY", value, sizeof value) != 0) {
    char* end = value;
    unsigned long* fields[] = {&scripted.show, &scripted.position, &scripted.milliseconds};
    size_t index;
    for (index = 0; index < 3 && *end != '\0'; ++index) {
      const char* start = end;
      const unsigned long number = strtoul(start, &end, 0);
      if (end != start) *fields[index] = number;
      if (*end == ',') ++end;
    }
  }
  if (GetEnvironmentVariableA("ZEDO_FAKE_DISPLAY_SIZE", value, sizeof value) != 0) {
    const DWORD bound = (DWORD)strtoul(value, NULL, 10);
    if (bound < filled) filled = bound;
  }
  memcpy(settings, &scripted, filled);
  return filled;
}
#endif

#if !defined(FAKE_WITHOUT_IR_LEARN_PRESS)
static DWORD learnedTaken;

/* The index-th entry of ZEDO_FAKE_LEARN with its blanks turned into tabs; 0 past the end. */
static int LearnEntry(DWORD index, char* entry, size_t size) {
  char script[1024];
  const char* start = script;
  size_t length;
  if (GetEnvironmentVariableA("ZEDO_FAKE_LEARN", script, sizeof script) >= sizeof script) return 0;
  for (; index > 0 && start != NULL; --index) {
    start = strchr(start, ',');
    if (start != NULL) ++start;
  }
  if (start == NULL || *start == '\0') return 0;
  length = strcspn(start, ",");
  if (length >= size) return 0;
  memcpy(entry, start, length);
  entry[length] = '\0';
  return 1;
}

static DWORD LearnedReleased(void) {
  char value[32];
  if (GetEnvironmentVariableA("ZEDO_FAKE_LEARN_RELEASED", value, sizeof value) == 0) return 0;
  return (DWORD)strtoul(value, NULL, 10);
}

FAKE_EXPORT IR_LearnPress(char* text, DWORD size) {
  char entry[128];
  char line[160];
  size_t length;
  char* blank;
  if (size == 0 || learnedTaken >= LearnedReleased()) return 0;
  if (!LearnEntry(learnedTaken, entry, sizeof entry)) return 0;
  ++learnedTaken;
  snprintf(line, sizeof line, "learn %s", entry);
  Report(line);
  for (blank = strchr(entry, ' '); blank != NULL; blank = strchr(blank, ' ')) *blank = '\t';
  length = strlen(entry);
  if (length > size - 1) length = size - 1;
  memcpy(text, entry, length);
  text[length] = '\0';
  return (DWORD)length;
}
#endif

#if !defined(FAKE_WITHOUT_IR_REREAD_FILES)
FAKE_EXPORT IR_RereadFiles(void) {
  filesReread = 1;
  Report("reread");
  return 1;
}
#endif
