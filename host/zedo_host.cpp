// zedo-host: a minimal player host for the plugin. It loads the plugin, hands it its main
// window, runs init, an optional config and its message loop, then quit (as many cycles as
// asked), and reports every event on stdout, and at the end how long init and the messages
// took.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/crash_report.h"
#include "host/dialog_watch.h"
#include "host/display_report.h"
#include "host/event_log.h"
#include "host/host_options.h"
#include "host/host_window.h"
#include "host/later_subclass.h"
#include "host/player_model.h"
#include "host/process_counts.h"
#include "host/run_timing.h"
#include "host/utf8_text.h"
#include "host/window_text_check.h"
#include "plugin/plugin_record.h"

namespace {

// Time allowed beyond --run-ms before the host gives up on a stuck plugin, and for each
// further cycle.
constexpr DWORD kWatchdogSlackMs = 60000;
constexpr DWORD kCycleSlackMs = 2000;

enum ExitCode { kSuccess = 0, kUsageError = 2, kPluginError = 3, kStuck = 4, kCrashed = 5 };

int Fail(int code, const std::string& reason) {
  std::fprintf(stderr, "zedo-host: %s\n", reason.c_str());
  std::fflush(stderr);
  return code;
}

// Ends the process without running any module's detach code: a stuck plugin may hold the
// loader lock or wait in its own clean-up, where ExitProcess would wait for it forever.
DWORD WINAPI Watchdog(LPVOID parameter) {
  Sleep(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(parameter)));
  Fail(kStuck, "the plugin did not return in time");
  TerminateProcess(GetCurrentProcess(), kStuck);
  return kStuck;
}

void StartWatchdog(const HostOptions& options) {
  const uint64_t cycles = options.cycles;
  const uint64_t cycleMs = options.runMs + (options.openConfig ? options.aboutMs : 0);
  const uint64_t limit = cycles * cycleMs + kWatchdogSlackMs + (cycles - 1) * kCycleSlackMs;
  const UINT_PTR limitMs = static_cast<UINT_PTR>(limit < INFINITE ? limit : INFINITE - 1);
  HANDLE thread = CreateThread(nullptr, 0, Watchdog, reinterpret_cast<LPVOID>(limitMs), 0, nullptr);
  if (thread != nullptr) CloseHandle(thread);
}

// The player has winsock loaded for good. Without it, wine would load and free ws2_32.dll
// with the plugin's IR library at every cycle and keep some memory each time, which the
// counts would blame on the plugin.
void KeepWinsockLoaded() { LoadLibraryA("ws2_32.dll"); }

// Through the wide functions, so that a folder name outside the ANSI code page arrives whole.
void UseTemporaryDirectory(const std::string& directory) {
  if (directory.empty()) return;
  const std::wstring wide = WideFromUtf8(directory);
  SetEnvironmentVariableW(L"TMP", wide.c_str());
  SetEnvironmentVariableW(L"TEMP", wide.c_str());
}

// The command line in UTF-8, so that paths outside the ANSI code page arrive whole.
std::vector<std::string> Utf8Arguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int index = 0; wide != nullptr && index < count; ++index) {
    arguments.push_back(Utf8FromWide(wide[index]));
  }
  LocalFree(wide);
  return arguments;
}

PluginRecord* FetchRecord(HMODULE plugin) {
  const auto fetch = reinterpret_cast<GetPluginRecordFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(plugin, "winampGetGeneralPurposePlugin")));
  return fetch != nullptr ? fetch() : nullptr;
}

void RunMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    NoteForegroundBeforeMessage();
    const Stopwatch dispatch;
    DispatchMessageW(&message);
    // config lasts as long as the about box is open; its loop's ticks are timed apart.
    if (!RunsConfig(message)) NoteMessageTime(dispatch.elapsedMs());
    ReportDisplayChange(window);
  }
}

// Read with the function of the window's character set, which gives the procedure's own
// address for a procedure of that set.
bool OwnProcedureRestored(HWND window) {
  const LONG_PTR procedure = IsWindowUnicode(window) ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                                     : GetWindowLongPtrA(window, GWLP_WNDPROC);
  return procedure == reinterpret_cast<LONG_PTR>(HostWindowProc);
}

void StartLaterSubclass(const HostOptions& options, HWND window) {
  if (options.laterSubclass == LaterSubclass::kNone) return;
  InstallLaterSubclass(window);
  SendChainProbe(window);
}

void QuitPlugin(const HostOptions& options, HWND window, PluginRecord* record) {
  if (options.laterSubclass == LaterSubclass::kLeavesBeforeQuit) RemoveLaterSubclass(window);
  if (!PluginQuitByPlayer()) {
    WriteEvent("quit");
    record->quit();
  }
  ReportDisplayAfterQuit(record->moduleInstance);
  if (options.titleCheck) WriteTitleCheck(window, "after-quit");
  if (options.laterSubclass == LaterSubclass::kLeavesAfterQuit) {
    SendChainProbe(window);
    RemoveLaterSubclass(window);
  }
}

// init, the optional config, the message loop for the run time, quit; false when quit
// left the window's procedure replaced (where no later subclass depends on the plugin's).
bool RunCycle(const HostOptions& options, HWND window, PluginRecord* record) {
  WriteEvent("init");
  NewDialogWatchCycle();
  StartPlayerCycle(record);
  const Stopwatch initTime;
  record->init();
  NoteInitTime(initTime.elapsedMs());
  StartLaterSubclass(options, window);
  if (options.titleCheck) WriteTitleCheck(window, "active");
  if (options.openConfig) ScheduleConfig(window, record);
  ScheduleStop(window, options.runMs);
  RunMessageLoop(window);
  QuitPlugin(options, window, record);
  if (options.reportResources) {
    WriteEvent("resources " + FormatProcessCounts(CountProcessResources()));
  }
  return options.laterSubclass == LaterSubclass::kLeavesAfterQuit || OwnProcedureRestored(window);
}

bool ModuleLoadedAt(const void* address) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(
             GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
             static_cast<LPCWSTR>(address), &module) != FALSE;
}

// After FreeLibrary: whether the module is gone, and whether messages still reach the host.
void CheckWindowAfterUnload(const HostOptions& options, HWND window, const PluginRecord* record) {
  if (options.laterSubclass == LaterSubclass::kNone && !options.titleCheck) return;
  WriteEvent(ModuleLoadedAt(record) ? "plugin-module loaded" : "plugin-module unloaded");
  SendChainProbe(window);
  if (options.titleCheck) WriteTitleCheck(window, "after-unload");
}

int RunPlugin(const HostOptions& options, HWND window) {
  HMODULE plugin = LoadLibraryW(WideFromUtf8(options.pluginPath).c_str());
  if (plugin == nullptr) return Fail(kPluginError, "cannot load " + options.pluginPath);
  PluginRecord* record = FetchRecord(plugin);
  if (record == nullptr) {
    FreeLibrary(plugin);
    return Fail(kPluginError, "no plugin record");
  }
  record->hostWindow = window;
  record->moduleInstance = plugin;
  bool restored = true;
  StartPollTickTiming(window, options.tickEvents);
  for (uint32_t cycle = 0; cycle < options.cycles && restored; ++cycle) {
    restored = RunCycle(options, window, record);
  }
  StopPollTickTiming();
  WriteRunTimes();
  FreeLibrary(plugin);
  CheckWindowAfterUnload(options, window, record);
  return restored ? kSuccess : Fail(kPluginError, "window procedure not restored by quit");
}

}  // namespace

int main() {
  EndRunOnCrash(kCrashed);
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(Utf8Arguments(), options, error)) {
    std::fputs(kHostUsage, stderr);
    return Fail(kUsageError, error);
  }
  StartWatchdog(options);
  if (options.reportResources) KeepWinsockLoaded();
  UseTemporaryDirectory(options.temporaryDirectory);
  HWND window = CreateHostWindow(GetModuleHandleA(nullptr), !options.ansiWindow);
  if (window == nullptr) return Fail(kPluginError, "cannot create the main window");
  if (options.playerSilent) SilencePlayer();
  if (options.playerMinimized) ShowWindow(window, SW_SHOWMINNOACTIVE);
  if (options.foreground) {
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
  }
  StartDialogWatch(options);
  StartDisplayReport(options.displayBitmapPath);
  const int result = RunPlugin(options, window);
  StopDisplayReport();
  StopDialogWatch();
  DestroyWindow(window);
  return result;
}
