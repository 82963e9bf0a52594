// A plugin module with a planted fault, for the tests of the host's crash report. The fault
// and its place come from ZEDO_PLANTED_FAULT:
//   timer-null-call    a null call in a timer procedure (which the system's dispatch swallows)
//   timer-divide       an integer division by zero there
//   timer-recursion    a recursion without end there, until the stack overflows
//   dialog-null-call   a null call in a dialog procedure at WM_INITDIALOG (config opens it)
//   window-null-call   a null call in the host window's subclass procedure
//   hook-null-call     a null call in a message hook of the player's thread
//   none               no fault: the timer procedure throws and catches a C++ exception and
//                      writes debug output, which the host must let pass
// Each procedure writes "planted PLACE" on stdout just before it acts.
#include <windows.h>

#include <cstring>
#include <stdexcept>

#include "plugin/plugin_record.h"

namespace {

constexpr UINT_PTR kPlantedTimerId = 7301;
constexpr UINT kPlantedMessage = WM_APP + 73;
constexpr UINT kTimerDelayMs = 200;

char plantedFault[32] = "";
WNDPROC hostProcedure = nullptr;

bool Planted(const char* fault) { return std::strcmp(plantedFault, fault) == 0; }

void Note(const char* place) {
  char line[64] = "planted ";
  std::strcat(line, place);
  std::strcat(line, "\n");
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(std::strlen(line)), &written,
            nullptr);
}

// Through volatile variables, so that the compiler can neither see the fault nor drop it.
void CallNull() {
  void (*volatile function)() = nullptr;
  function();
}

int DivideByZero() {
  volatile int one = 1;
  volatile int zero = 0;
  volatile int quotient = one / zero;
  return quotient;
}

// Each call keeps a page of its own on the stack, and the bound is out of reach, so that the
// compiler can neither make a loop of it nor see that it never ends.
volatile int recursionBound = 0x7FFFFFFF;

int RecurseWithoutEnd(int depth) {
  volatile char page[4096];
  page[0] = static_cast<char>(depth);
  if (depth >= recursionBound) return page[0];
  return RecurseWithoutEnd(depth + 1) + page[0];
}

// A C++ throw that its own code catches, and debug output: exceptions raised and handled in
// a program's normal course.
void RaiseHandledExceptions() {
  try {
    throw std::runtime_error("caught at once");
  } catch (const std::runtime_error&) {
    OutputDebugStringA("zedo faulting plugin: exception caught\n");
  }
}

void CALLBACK PlantedTimer(HWND window, UINT, UINT_PTR timer, DWORD) {
  KillTimer(window, timer);
  Note("timer");
  if (Planted("timer-null-call")) CallNull();
  if (Planted("timer-divide")) DivideByZero();
  if (Planted("timer-recursion")) RecurseWithoutEnd(0);
  if (Planted("none")) RaiseHandledExceptions();
}

LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPlantedMessage) {
    Note("window");
    CallNull();
  }
  return CallWindowProcW(hostProcedure, window, message, wParam, lParam);
}

LRESULT CALLBACK PlantedHook(int code, WPARAM wParam, LPARAM lParam) {
  Note("hook");
  CallNull();
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR CALLBACK PlantedDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    Note("dialog");
    CallNull();
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

int32_t Init() {
  GetEnvironmentVariableA("ZEDO_PLANTED_FAULT", plantedFault, sizeof plantedFault);
  HWND host = pluginRecord.hostWindow;
  if (Planted("window-null-call")) {
    hostProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProcedure)));
    PostMessageW(host, kPlantedMessage, 0, 0);
  } else if (Planted("hook-null-call")) {
    SetWindowsHookExW(WH_GETMESSAGE, PlantedHook, nullptr, GetCurrentThreadId());
    PostMessageW(host, WM_NULL, 0, 0);
  } else if (!Planted("dialog-null-call")) {
    SetTimer(host, kPlantedTimerId, kTimerDelayMs, PlantedTimer);
  }
  return 0;
}

// A dialog without controls: the template's header, then no menu, the standard class and an
// empty title.
void Config() {
  alignas(DWORD) WORD words[sizeof(DLGTEMPLATE) / sizeof(WORD) + 3] = {};
  DLGTEMPLATE header = {};
  header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  header.cx = 100;
  header.cy = 40;
  std::memcpy(words, &header, sizeof header);
  if (!Planted("dialog-null-call")) return;
  DialogBoxIndirectParamW(pluginRecord.moduleInstance, reinterpret_cast<DLGTEMPLATE*>(words),
                          pluginRecord.hostWindow, PlantedDialog, 0);
}

void Quit() {
  if (hostProcedure != nullptr) {
    SetWindowLongPtrW(pluginRecord.hostWindow, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(hostProcedure));
  }
  hostProcedure = nullptr;
}

}  // namespace

PluginRecord pluginRecord = {
    kPluginRecordVersion, "Planted fault", Init, Config, Quit, nullptr, nullptr};

extern "C" __declspec(dllexport) PluginRecord* winampGetGeneralPurposePlugin() {
  return &pluginRecord;
}
