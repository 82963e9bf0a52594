// LoadIrLibrary: check the file at irLibraryPath, load it, resolve the three functions and
// look up the optional ones; FreeIrLibrary.
#include "plugin/ir_library/carried_ir_library.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/message_boxes.h"

HMODULE irLibrary = nullptr;
IrOpenFunction IR_Open = nullptr;
IrCloseFunction IR_Close = nullptr;
IrGetKeyCodeFunction IR_GetKeyCode = nullptr;
IrGetStatusFunction IR_GetStatus = nullptr;
IrSetReportNotifyFunction IR_SetReportNotify = nullptr;
IrGetDisplaySettingsFunction IR_GetDisplaySettings = nullptr;
IrLearnPressFunction IR_LearnPress = nullptr;
IrRereadFilesFunction IR_RereadFiles = nullptr;

namespace {

// GetProcAddress, typed; the detour through void(*)() keeps the cast warning-free.
template <typename Function>
Function ResolveFunction(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

int32_t ResolveIrFunctions() {
  IR_Open = ResolveFunction<IrOpenFunction>(irLibrary, "IR_Open");
  if (IR_Open == nullptr) {
    ShowErrorBox("IR_Open Funciton Not Found");
    return -1;
  }
  IR_Close = ResolveFunction<IrCloseFunction>(irLibrary, "IR_Close");
  if (IR_Close == nullptr) {
    ShowErrorBox("IR_Close Funciton Not Found");
    return -1;
  }
  IR_GetKeyCode = ResolveFunction<IrGetKeyCodeFunction>(irLibrary, "IR_GetKeyCode");
  if (IR_GetKeyCode == nullptr) {
    ShowErrorBox("IR_GetKeyCode Funciton Not Found");
    return -1;
  }
  // Optional: a library without it (another IRRemote.dll) works, only without status.
  IR_GetStatus = ResolveFunction<IrGetStatusFunction>(irLibrary, "IR_GetStatus");
  // Optional: without it the poll timer alone takes the reports.
  IR_SetReportNotify = ResolveFunction<IrSetReportNotifyFunction>(irLibrary, "IR_SetReportNotify");
  // Optional: without it the display keeps its defaults.
  IR_GetDisplaySettings =
      ResolveFunction<IrGetDisplaySettingsFunction>(irLibrary, "IR_GetDisplaySettings");
  // Optional: without them the setup learns nothing and saves without a reading at once.
  IR_LearnPress = ResolveFunction<IrLearnPressFunction>(irLibrary, "IR_LearnPress");
  IR_RereadFiles = ResolveFunction<IrRereadFilesFunction>(irLibrary, "IR_RereadFiles");
  return 1;
}

void ReportInvalidFile(bool firstAttempt) {
  constexpr const char* kText = "Invalid IRRemote.dll Inside Winamp Directory";
  if (firstAttempt) {
    ShowPlainBox(kText);
  } else {
    ShowErrorBox(kText);
  }
}

}  // namespace

int32_t LoadIrLibrary(bool firstAttempt, HINSTANCE module) {
  if (irLibraryPath[0] == '\0') return 0;
  HANDLE file = CreateFileW(irLibraryPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // Only the carried bytes are loaded: a file of the right size with other bytes counts as
  // invalid. The file stays open, sharing reading only, from the check until the library is
  // mapped, so that nobody can write, replace or rename it in between.
  const bool carried =
      GetFileSize(file, nullptr) == kIrLibrarySize && FileMatchesCarriedLibrary(file, module);
  if (!carried) {
    CloseHandle(file);
    ReportInvalidFile(firstAttempt);
    return 0;
  }
  irLibrary = LoadLibraryW(irLibraryPath);
  CloseHandle(file);
  if (irLibrary == nullptr) {
    if (!firstAttempt) ShowErrorBox("Can't Load IRRemote.dll");
    return 0;
  }
  return ResolveIrFunctions();
}

void FreeIrLibrary() {
  IR_GetStatus = nullptr;
  IR_SetReportNotify = nullptr;
  IR_GetDisplaySettings = nullptr;
  IR_LearnPress = nullptr;
  IR_RereadFiles = nullptr;
  if (irLibrary == nullptr) return;
  FreeLibrary(irLibrary);
  irLibrary = nullptr;
}
