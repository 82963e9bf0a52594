// The main window's procedure: WM_COMMAND events, the player's state, config and the timed
// stop.
#include "host/host_window.h"

#include <string>

#include "host/event_log.h"
#include "host/later_subclass.h"
#include "host/run_timing.h"
#include "plugin/host_contract.h"

namespace {

constexpr const char* kWindowClass = "ZedoHostWindow";
constexpr const char* kWindowTitle = "ZEDO test host";
constexpr UINT kOpenConfigMessage = WM_APP + 1;
constexpr UINT_PTR kStopTimerId = 1;

struct RunState {
  PluginRecord* configRecord = nullptr;  // set while config is still to run
  PluginRecord* lastRecord = nullptr;    // the record of the last config scheduled
  int configsRunning = 0;                // more than one when config was called inside config
  bool stopDue = false;
  // What the state query answers, as the commands received have left it.
  LRESULT playerState = kPlayerStopped;
};

RunState runState;
bool unicodeWindow = true;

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

// Play plays; pause toggles between playing and paused and does nothing while stopped.
void FollowPlayerState(WPARAM command) {
  LRESULT& state = runState.playerState;
  if (command == HostCommand::kPlay) {
    state = kPlayerPlaying;
  } else if (command == HostCommand::kStop) {
    state = kPlayerStopped;
  } else if (command == HostCommand::kPause && state != kPlayerStopped) {
    state = state == kPlayerPlaying ? kPlayerPaused : kPlayerPlaying;
  }
}

void StopWhenIdle() {
  if (runState.stopDue && runState.configRecord == nullptr && runState.configsRunning == 0) {
    PostQuitMessage(0);
  }
}

void RunConfig() {
  PluginRecord* record = runState.configRecord;
  runState.configRecord = nullptr;
  ++runState.configsRunning;
  record->config();
  --runState.configsRunning;
  StopWhenIdle();
}

template <typename Text>
std::basic_string<Text> Widened(const char* text) {
  return std::basic_string<Text>(text, text + std::char_traits<char>::length(text));
}

HWND CreateUnicodeWindow(HINSTANCE instance) {
  const std::wstring className = Widened<wchar_t>(kWindowClass);
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className.c_str();
  if (RegisterClassW(&windowClass) == 0) return nullptr;
  return CreateWindowExW(0, className.c_str(), Widened<wchar_t>(kWindowTitle).c_str(),
                         WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr,
                         nullptr, instance, nullptr);
}

HWND CreateAnsiWindow(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassA(&windowClass) == 0) return nullptr;
  return CreateWindowExA(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
}

}  // namespace

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      WriteEvent("command " + std::to_string(wParam) + " " +
                 std::to_string(static_cast<long long>(lParam)) + " " + CommandName(wParam));
      FollowPlayerState(wParam);
      return 0;
    case kHostQueryMessage:
      if (lParam != kStatusQuery) break;
      WriteEvent("status-query " + std::to_string(runState.playerState));
      return runState.playerState;
    case kOpenConfigMessage:
      RunConfig();
      return 0;
    case kChainProbeMessage:
      WriteEvent("probe reached the host");
      return 0;
    case WM_TIMER:
      if (wParam == kPollTimerId) PollTickArrived();
      if (wParam != kStopTimerId) break;
      KillTimer(window, kStopTimerId);
      runState.stopDue = true;
      StopWhenIdle();
      return 0;
    default:
      break;
  }
  return unicodeWindow ? DefWindowProcW(window, message, wParam, lParam)
                       : DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHostWindow(HINSTANCE instance, bool unicode) {
  unicodeWindow = unicode;
  return unicode ? CreateUnicodeWindow(instance) : CreateAnsiWindow(instance);
}

bool RunsConfig(const MSG& message) { return message.message == kOpenConfigMessage; }

void ScheduleConfig(HWND window, PluginRecord* record) {
  runState.configRecord = record;
  runState.lastRecord = record;
  PostMessageA(window, kOpenConfigMessage, 0, 0);
}

void ScheduleConfigAgain(HWND window) {
  if (runState.lastRecord != nullptr) ScheduleConfig(window, runState.lastRecord);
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
