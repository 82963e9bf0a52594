/* A stand-in for the IR receiver library that plays back scripted key codes.
   ZEDO_FAKE_KEYS: comma-separated entries CODE or CODE@MS (CODE in C notation; MS: sleep
   before returning the code); one entry per IR_GetKeyCode call, 0 once they are used up.
   ZEDO_FAKE_OPEN: the result of IR_Open (default 1).
   Every call is reported on stdout: "ir-load locked|unlocked" (whether another handle on
   the file denied opening it for deletion, the access a rename needs, while the library was
   being loaded; the mapping of the image alone does not), "ir-open", "key CODE", "at TICK"
   (GetTickCount when the previous key code was returned, reported at the next call, so that
   nothing runs between that reading and the caller's own), "ir-close", "ir-unload" (freed
   with FreeLibrary). Builds without one of the three functions make the
   libraries that lack it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#define FAKE_EXPORT __declspec(dllexport) DWORD WINAPI

static char keyScript[4096];
static const char* nextEntry;
static DWORD keyTick;
static int keyTickPending;

static void Report(const char* line) {
  DWORD written;
  char text[128];
  int length = snprintf(text, sizeof text, "%s\n", line);
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)length, &written, NULL);
}

/* Whether the library file can be opened for deletion right now. */
static int FileOpenForDeletion(HINSTANCE self) {
  char path[MAX_PATH];
  HANDLE file;
  if (GetModuleFileNameA(self, path, sizeof path) == 0) return 0;
  file = CreateFileA(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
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

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    Report(FileOpenForDeletion(self) ? "ir-load unlocked" : "ir-load locked");
    if (GetEnvironmentVariableA("ZEDO_FAKE_KEYS", keyScript, sizeof keyScript) >=
        sizeof keyScript) {
      keyScript[0] = '\0';
    }
    nextEntry = keyScript;
  }
  if (reason == DLL_PROCESS_DETACH && reserved == NULL) Report("ir-unload");
  return TRUE;
}

#if !defined(FAKE_WITHOUT_IR_OPEN)
FAKE_EXPORT IR_Open(HWND window, DWORD reserved1, DWORD reserved2, DWORD reserved3) {
  char value[32];
  (void)reserved1;
  (void)reserved2;
  (void)reserved3;
  Report(IsWindow(window) ? "ir-open" : "ir-open without a window");
  if (GetEnvironmentVariableA("ZEDO_FAKE_OPEN", value, sizeof value) == 0) return 1;
  return (DWORD)strtoul(value, NULL, 0);
}
#endif

#if !defined(FAKE_WITHOUT_IR_CLOSE)
FAKE_EXPORT IR_Close(HWND window, DWORD reserved) {
  (void)reserved;
  ReportKeyTick();
  Report(IsWindow(window) ? "ir-close" : "ir-close without a window");
  return 1;
}
#endif

#if !defined(FAKE_WITHOUT_IR_GET_KEY_CODE)
FAKE_EXPORT IR_GetKeyCode(DWORD* keyState) {
  char* end;
  char line[64];
  DWORD code;
  ReportKeyTick();
  if (*keyState != 0) Report("key-state not zero");
  if (nextEntry == NULL || *nextEntry == '\0') return 0;
  code = (DWORD)strtoul(nextEntry, &end, 0);
  if (*end == '@') Sleep((DWORD)strtoul(end + 1, &end, 10));
  nextEntry = *end == ',' ? end + 1 : end + strlen(end);
  snprintf(line, sizeof line, "key %lu", (unsigned long)code);
  Report(line);
  *keyState = 0xDEADBEEF;
  keyTickPending = 1;
  keyTick = GetTickCount();
  return code;
}
#endif
