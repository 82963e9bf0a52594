// The main window's procedure: WM_COMMAND events, the player's messages, config and the timed
// stop.
#include "host/host_window.h"

#include <string>
#include <utility>

#include "host/event_log.h"
#include "host/later_subclass.h"
#include "host/player_model.h"
#include "host/run_timing.h"
#include "plugin/host_contract.h"

namespace {

// Runs the host's side of the message loop: the window's procedure logs commands, passes them and
// the player's queries to the player model, and starts config and the plugin's quit from inside
// messages. Config is scheduled by a posted message, so it runs inside the loop and may be entered
// again before a first call has returned. The stop timer, a zero run time or the close command
// sets stopDue in runState, and StopWhenIdle ends the loop once no config is pending or on the
// stack. In each cycle StartPlayerCycle has to name the plugin before a close command can quit it.
constexpr const char* kWindowClass = "ZedoHostWindow";
constexpr const char* kWindowTitle = "ZEDO test host";
constexpr UINT kOpenConfigMessage = WM_APP + 1;
constexpr UINT_PTR kStopTimerId = 1;

struct RunState {
  PluginRecord* cycleRecord = nullptr;   // the plugin of the running cycle
  bool quitByPlayer = false;             // the close command quit it
  PluginRecord* configRecord = nullptr;  // set while config is still to run
  PluginRecord* lastRecord = nullptr;    // the record of the last config scheduled
  int configsRunning = 0;                // more than one when config was called inside config
  bool stopDue = false;
  bool minimized = false;  // the window was last minimized
};

RunState runState;
// Set before the window is created, because the procedure already runs during CreateWindowEx and
// chooses the default procedure by it.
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
    case kPlayerCloseCommand:
      return "close";
    case 40147:
      return "fade-stop";
    case 40154:
      return "start-of-list";
    case 40157:
      return "stop-after-current";
    case 40158:
      return "end-of-list";
    default:
      return "unknown";
  }
}

// "window minimized", and "window restored" when it leaves that state.
void FollowWindowSize(WPARAM sizeType) {
  const bool minimized = sizeType == SIZE_MINIMIZED;
  if (minimized == runState.minimized) return;
  runState.minimized = minimized;
  WriteEvent(minimized ? "window minimized" : "window restored");
}

// The player's messages, and the line of the state query.
bool AnswerHostQuery(WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  if (!AnswerPlayerMessage(wParam, lParam, answer)) return false;
  if (lParam == kStatusQuery) WriteEvent("status-query " + std::to_string(answer));
  return true;
}

// Called wherever one of its three conditions may have just become true, so whichever comes last
// ends the loop.
void StopWhenIdle() {
  if (runState.stopDue && runState.configRecord == nullptr && runState.configsRunning == 0) {
    PostQuitMessage(0);
  }
}

BOOL CALLBACK CountVisibleWindow(HWND window, LPARAM counter) {
  auto& count = *reinterpret_cast<std::pair<HWND, int>*>(counter);
  if (window != count.first && IsWindowVisible(window)) ++count.second;
  return TRUE;
}

// The visible top-level windows of this thread but the main window.
int VisibleWindowsBesides(HWND mainWindow) {
  std::pair<HWND, int> count = {mainWindow, 0};
  EnumThreadWindows(GetCurrentThreadId(), CountVisibleWindow, reinterpret_cast<LPARAM>(&count));
  return count.second;
}

// The player exits: it quits the plugin inside the command and ends its loop.
void ClosePlayer(HWND window) {
  if (runState.cycleRecord == nullptr || runState.quitByPlayer) return;
  // Set before quit is called, so that a second close command arriving while quit runs is stopped
  // by the test above.
  runState.quitByPlayer = true;
  WriteEvent("quit");
  runState.cycleRecord->quit();
  WriteEvent("windows-after-quit " + std::to_string(VisibleWindowsBesides(window)));
  // Without this the run's timer could still fire after the close, even in a later cycle, and set
  // stopDue there.
  KillTimer(window, kStopTimerId);
  runState.stopDue = true;
  StopWhenIdle();
}

void RunConfig() {
  PluginRecord* record = runState.configRecord;
  // Cleared before the call, because ScheduleConfigAgain may set it anew while config is running;
  // clearing it afterwards could drop that request.
  runState.configRecord = nullptr;
  // A counter, not a flag: with a nested call it goes 1, 2, 1, 0, and the inner call's
  // StopWhenIdle sees 1 and leaves the loop running under the outer config.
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
      // The command's own line is written first, then the lines of the changes it causes, and only
      // then may the plugin be quit.
      FollowPlayerCommand(wParam);
      if (wParam == kPlayerCloseCommand) ClosePlayer(window);
      return 0;
    case kHostQueryMessage: {
      LRESULT answer = 0;
      if (!AnswerHostQuery(wParam, lParam, answer)) break;
      return answer;
    }
    case WM_SIZE:
      FollowWindowSize(wParam);
      break;
    case kOpenConfigMessage:
      RunConfig();
      return 0;
    case kChainProbeMessage:
      WriteEvent("probe reached the host");
      return 0;
    case WM_TIMER:
      if (wParam == kPollTimerId) PollTickArrived();
      if (wParam != kStopTimerId) break;
      // SetTimer's timers repeat, so killing it makes the stop fire once.
      KillTimer(window, kStopTimerId);
      runState.stopDue = true;
      StopWhenIdle();
      return 0;
    default:
      break;
  }
  // The default procedure must match the window's character set, or the title's text would be read
  // and stored in the wrong encoding.
  return unicodeWindow ? DefWindowProcW(window, message, wParam, lParam)
                       : DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateHostWindow(HINSTANCE instance, bool unicode) {
  unicodeWindow = unicode;
  return unicode ? CreateUnicodeWindow(instance) : CreateAnsiWindow(instance);
}

bool RunsConfig(const MSG& message) { return message.message == kOpenConfigMessage; }

void StartPlayerCycle(PluginRecord* record) {
  runState.cycleRecord = record;
  runState.quitByPlayer = false;
}

bool PluginQuitByPlayer() { return runState.quitByPlayer; }

void PostPlayerClose(HWND window) { PostMessageW(window, WM_COMMAND, kPlayerCloseCommand, 0); }

void ScheduleConfig(HWND window, PluginRecord* record) {
  runState.configRecord = record;
  runState.lastRecord = record;
  PostMessageA(window, kOpenConfigMessage, 0, 0);
}

void ScheduleConfigAgain(HWND window) {
  // configRecord is already null while config runs, so the record comes from lastRecord. Nothing
  // happens before a first ScheduleConfig.
  if (runState.lastRecord != nullptr) ScheduleConfig(window, runState.lastRecord);
}

void ScheduleStop(HWND window, uint32_t runMs) {
  runState.stopDue = false;  // a new cycle
  // With 0 the stop is due at once: WM_QUIT is posted here when no config is pending or running,
  // else at the end of RunConfig. A config meant to hold the loop open has to be scheduled before
  // this call.
  if (runMs == 0) {
    runState.stopDue = true;
    StopWhenIdle();
    return;
  }
  SetTimer(window, kStopTimerId, runMs, nullptr);
}
