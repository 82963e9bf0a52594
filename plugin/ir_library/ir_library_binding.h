#pragma once
// The IR receiver library carried as a resource: written to the temporary directory,
// checked against the resource, loaded and its three functions resolved (and the optional
// status, report notification, display settings and learning functions).

#include <windows.h>

#include <cstdint>

#include "plugin/ir_library/ir_library_contract.h"

constexpr DWORD kIrLibrarySize = 81983;
constexpr const char* kIrLibraryResourceName = "IRdll";
constexpr const wchar_t* kIrLibraryFileName = L"IRRemote.dll";
constexpr DWORD kIrLibraryPathSize = MAX_PATH;

// The temporary directory followed by IRRemote.dll; empty when that does not fit. Wide, so that
// a folder whose name lies outside the ANSI code page (a user's profile folder) is reached.
extern wchar_t irLibraryPath[kIrLibraryPathSize];
// The loaded library (every LoadLibraryA result is stored, null included).
extern HMODULE irLibrary;
extern IrOpenFunction IR_Open;
extern IrCloseFunction IR_Close;
extern IrGetKeyCodeFunction IR_GetKeyCode;
// Null unless the loaded library has all three functions and exports IR_GetStatus too.
extern IrGetStatusFunction IR_GetStatus;
// Null unless the loaded library has all three functions and exports IR_SetReportNotify too.
extern IrSetReportNotifyFunction IR_SetReportNotify;
// Null unless the loaded library has all three functions and exports IR_GetDisplaySettings too.
extern IrGetDisplaySettingsFunction IR_GetDisplaySettings;
// Null unless the loaded library has all three functions and exports these too.
extern IrLearnPressFunction IR_LearnPress;
extern IrRereadFilesFunction IR_RereadFiles;

// Sets irLibraryPath, or leaves it empty when the directory is unknown or too long.
void BuildIrLibraryPath();

// 1: loaded, all functions resolved; 0: no usable library; -1: loaded, a function missing.
// A file is usable only when it holds exactly the bytes of module's resource.
int32_t LoadIrLibrary(bool firstAttempt, HINSTANCE module);
// Frees the loaded library, if any, and forgets its optional functions.
void FreeIrLibrary();

// Writes module's resource to irLibraryPath; false after showing the reason.
bool ExtractIrLibrary(HINSTANCE module);
