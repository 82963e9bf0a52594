// The main window's procedure: WM_COMMAND events, config and the timed stop.
#include "host/host_window.h"

#include <string>

#include "host/event_log.h"
#include "plugin/host_contract.h"

namespace {

constexpr const char* kWindowClass = "ZedoHostWindow";
constexpr UINT kOpenConfigMessage = WM_APP + 1;
constexpr UINT_PTR kStopTimerId = 1;

struct RunState {
  PluginRecord* configRecord = nullptr;  // set while config is still to run
  bool configRunning = false;
  bool stopDue = false;
};

RunState runState;

const char* CommandName(WPARAM command) {
  switch (command) {
    case HostCommand::kPreviousTrack:
      return "previous";
    case HostCommand::kPlay:
      return "play";
    case HostCommand::kPause:
      return "pause";
    case HostCommand::kStop:
      return "stop";
    case HostCommand::kNextTrack:
      return "next";
    case HostCommand::kVolumeUp:
      return "volume-up";
    case HostCommand::kVolumeDown:
      return "volume-down";
    case HostCommand::kForward:
      return "forward";
    case HostCommand::kRewind:
      return "rewind";
    case HostCommand::kVisualization:
      return "visualization";
    case HostCommand::kVideoFullSize:
      return "video-full-size";
    case HostCommand::kVisualizationStep:
      return "visualization-step";
    default:
      return "unknown";
  }
}

void StopWhenIdle() {
  if (runState.stopDue && runState.configRecord == nullptr && !runState.configRunning) {
    PostQuitMessage(0);
  }
}

void RunConfig() {
  PluginRecord* record = runState.configRecord;
  runState.configRecord = nullptr;
  runState.configRunning = true;
  record->config();
  runState.configRunning = false;
  StopWhenIdle();
}

}  // namespace

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      WriteEvent("command " + std::to_string(wParam) + " " +
                 std::to_string(static_cast<long long>(lParam)) + " " + CommandName(wParam));
      return 0;
    case kOpenConfigMessage:
      RunConfig();
      return 0;
    case WM_TIMER:
      if (wParam != kStopTimerId) break;
      KillTimer(window, kStopTimerId);
      runState.stopDue = true;
      StopWhenIdle();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHostWindow(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassA(&windowClass) == 0) return nullptr;
  return CreateWindowExA(0, kWindowClass, "ZEDO test host", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
}

void ScheduleConfig(HWND window, PluginRecord* record) {
  runState.configRecord = record;
  PostMessageA(window, kOpenConfigMessage, 0, 0);
}

void ScheduleStop(HWND window, uint32_t runMs) {
  runState.stopDue = false;  // a new cycle
  if (runMs == 0) {
    runState.stopDue = true;
    StopWhenIdle();
    return;
  }
  SetTimer(window, kStopTimerId, runMs, nullptr);
}
