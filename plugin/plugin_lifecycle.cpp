// init and quit in their fixed order of steps.
#include "plugin/plugin_lifecycle.h"

#include "plugin/about/about_box.h"
#include "plugin/display/on_screen_display.h"
#include "plugin/host_contract.h"
#include "plugin/host_window_subclass.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/message_boxes.h"
#include "plugin/plugin_record.h"
#include "plugin/remote_key_dispatch.h"
#include "runtime/cpu_routines.h"

bool remoteActive = false;
UINT_PTR pollTimerId = 0;
bool pluginQuit = false;

namespace {

constexpr const wchar_t* kReportWaitingMessageName = L"ZedoRemote.IrReportWaiting";

// A library with all three functions: from the file already there, or freshly extracted.
bool BindIrLibrary(HINSTANCE module) {
  if (LoadIrLibrary(true, module) > 0) return true;
  if (!ExtractIrLibrary(module)) return false;
  return LoadIrLibrary(false, module) > 0;
}

// Where the library can tell when a report waits, it posts a message for it, so that the
// report is taken at once instead of at the next poll tick.
void AskForReportMessages(HWND hostWindow) {
  if (IR_SetReportNotify == nullptr) return;
  reportWaitingMessage = RegisterWindowMessageW(kReportWaitingMessageName);
  if (reportWaitingMessage != 0) IR_SetReportNotify(hostWindow, reportWaitingMessage);
}

// Opens the IR port, starts the poll timer, subclasses the host window, then asks for the
// report messages.
void ActivateRemote(HWND hostWindow) {
  const uint32_t opened = IR_Open(hostWindow, 0, 0, 0);
  if ((opened & 0xFF) == 0) {
    ShowErrorBox("IR Port Either Not Found Or Used By Other Software");
    return;
  }
  pollTimerId = SetTimer(hostWindow, kPollTimerId, kPollIntervalMs, nullptr);
  SubclassHostWindow(hostWindow, RemoteKeyDispatch);
  AskForReportMessages(hostWindow);
  remoteActive = true;
}

// Stops the timer, takes the procedure out of the window's chain (or leaves it there as a
// pass-through) and closes the port.
void DeactivateRemote(HWND hostWindow) {
  remoteActive = false;
  KillTimer(hostWindow, pollTimerId);
  UnsubclassHostWindow(hostWindow, RemoteKeyDispatch);
  // IR_Close ends the posts; one already posted is passed on to the host's own procedure.
  IR_Close(hostWindow, 0);
  reportWaitingMessage = 0;
}

}  // namespace

int32_t init() {
  pluginQuit = false;
  SelectCpuRoutines();
  PrepareConstantTables();
  if (BindIrLibrary(pluginRecord.moduleInstance)) ActivateRemote(pluginRecord.hostWindow);
  return 0;
}

void quit() {
  pluginQuit = true;
  EndAboutBoxAtQuit();
  if (remoteActive) DeactivateRemote(pluginRecord.hostWindow);
  CloseOnScreenDisplay();
  FreeIrLibrary();
  ReleaseConstantTables();
}
