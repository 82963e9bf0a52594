// init and quit in their fixed order of steps.
#include "plugin/plugin_lifecycle.h"

#include "plugin/host_contract.h"
#include "plugin/ir_library_binding.h"
#include "plugin/message_boxes.h"
#include "plugin/plugin_record.h"
#include "plugin/remote_key_dispatch.h"
#include "plugin/window_procedure_slot.h"
#include "runtime/cpu_routines.h"

bool remoteActive = false;
UINT_PTR pollTimerId = 0;

namespace {

// A library with all three functions: from the file already there, or freshly extracted.
bool BindIrLibrary(HINSTANCE module) {
  if (LoadIrLibrary(true, module) > 0) return true;
  if (!ExtractIrLibrary(module)) return false;
  return LoadIrLibrary(false, module) > 0;
}

// Opens the IR port, starts the poll timer, then subclasses the host window.
void ActivateRemote(HWND hostWindow) {
  const uint32_t opened = IR_Open(hostWindow, 0, 0, 0);
  if ((opened & 0xFF) == 0) {
    ShowErrorBox("IR Port Either Not Found Or Used By Other Software");
    return;
  }
  pollTimerId = SetTimer(hostWindow, kPollTimerId, kPollIntervalMs, nullptr);
  previousWindowProc = ReplaceWindowProcedure(hostWindow, RemoteKeyDispatch);
  remoteActive = true;
}

}  // namespace

int32_t init() {
  SelectCpuRoutines();
  PrepareConstantTables();
  if (BindIrLibrary(pluginRecord.moduleInstance)) ActivateRemote(pluginRecord.hostWindow);
  return 0;
}

void quit() {
  const HWND hostWindow = pluginRecord.hostWindow;
  if (remoteActive) {
    KillTimer(hostWindow, pollTimerId);
    ReplaceWindowProcedure(hostWindow, previousWindowProc);
    IR_Close(hostWindow, 0);
    remoteActive = false;
  }
  FreeIrLibrary();
  ReleaseConstantTables();
}
