// Turning the key code read at each poll tick, or when the library says a report waits, into
// host commands.
#include "plugin/remote_key_dispatch.h"

#include <cstdint>
#include <string>

#include "irremote/remote_key_codes.h"
#include "plugin/about_status.h"
#include "plugin/host_contract.h"
#include "plugin/host_window_subclass.h"
#include "plugin/ir_library_binding.h"
#include "plugin/on_screen_display.h"
#include "plugin/plugin_lifecycle.h"

BOOL seekMode = FALSE;
HWND dispatchWindow = nullptr;
DWORD lastSeekBackwardTick = 0;
WNDPROC previousWindowProc = nullptr;
UINT reportWaitingMessage = 0;
DWORD(WINAPI* seekTickSource)() = GetTickCount;

namespace {

// Backward seeks closer together than this count as one held key.
constexpr DWORD kHeldRewindGapMs = 100;

enum class KeyAction {
  kSend,
  kVolumeUpOrForward,
  kVolumeDownOrBackward,
  kSwitchSeekMode,
  kBackward,
  kForward,
  kPlayOrPause
};

struct KeyBinding {
  uint16_t keyCode;
  KeyAction action;
  WPARAM command;
  LPARAM argument;
};

constexpr KeyBinding kKeyTable[] = {
    {REMOTE_KEY_MENU, KeyAction::kSend, HostCommand::kVisualization, 0},
    {REMOTE_KEY_VOLUME_UP, KeyAction::kVolumeUpOrForward, HostCommand::kVolumeUp, 0},
    {REMOTE_KEY_VOLUME_DOWN, KeyAction::kVolumeDownOrBackward, HostCommand::kVolumeDown, 0},
    {REMOTE_KEY_NEXT, KeyAction::kSend, HostCommand::kNextTrack, 0},
    {REMOTE_KEY_CHANNEL_DOWN, KeyAction::kSend, HostCommand::kPreviousTrack, 0},
    {REMOTE_KEY_CHANNEL_UP, KeyAction::kSend, HostCommand::kNextTrack, 0},
    {REMOTE_KEY_PREVIOUS, KeyAction::kSend, HostCommand::kPreviousTrack, 0},
    {REMOTE_KEY_OK, KeyAction::kSwitchSeekMode, 0, 0},
    {REMOTE_KEY_LEFT, KeyAction::kSend, HostCommand::kVisualizationStep, 40382},
    {REMOTE_KEY_PAUSE, KeyAction::kSend, HostCommand::kPause, 0},
    {REMOTE_KEY_REWIND, KeyAction::kBackward, 0, 0},
    {REMOTE_KEY_FORWARD, KeyAction::kForward, 0, 0},
    {REMOTE_KEY_PLAY, KeyAction::kSend, HostCommand::kPlay, 0},
    {REMOTE_KEY_STOP, KeyAction::kSend, HostCommand::kStop, 0},
    {REMOTE_KEY_PLAY_PAUSE, KeyAction::kPlayOrPause, 0, 0},
    {REMOTE_KEY_RIGHT, KeyAction::kSend, HostCommand::kVisualizationStep, 40383},
    {REMOTE_KEY_ZOOM, KeyAction::kSend, HostCommand::kVideoFullSize, 0},
};

void SendCommand(HWND window, WPARAM command, LPARAM argument) {
  SendToHostWindow(window, WM_COMMAND, command, argument);
}

// The player's volume (0 to 255) as a percentage on the display, with its bar.
void ShowVolume(HWND window) {
  constexpr WPARAM kAskVolume = static_cast<WPARAM>(-666);
  constexpr LPARAM kVolumeMessage = 122;
  const LRESULT volume = SendToHostWindow(window, kHostQueryMessage, kAskVolume, kVolumeMessage);
  const int percent = static_cast<int>((volume * 100 + 127) / 255);
  ShowOnScreen(window, {L"Volume " + std::to_wstring(percent) + L" %", percent});
}

// Pause while the player plays or is paused (its pause toggles), play while it is stopped.
void PlayOrPause(HWND window) {
  const LRESULT state = SendToHostWindow(window, kHostQueryMessage, 0, kStatusQuery);
  const bool started = state == kPlayerPlaying || state == kPlayerPaused;
  SendCommand(window, started ? HostCommand::kPause : HostCommand::kPlay, 0);
}

const KeyBinding* FindKeyBinding(uint16_t keyCode) {
  for (const KeyBinding& binding : kKeyTable) {
    if (binding.keyCode == keyCode) return &binding;
  }
  return nullptr;
}

void PerformKeyAction(HWND window, const KeyBinding& binding) {
  switch (binding.action) {
    case KeyAction::kSend:
      SendCommand(window, binding.command, binding.argument);
      break;
    case KeyAction::kVolumeUpOrForward:
      if (seekMode) {
        SeekForward();
      } else {
        SendCommand(window, binding.command, binding.argument);
        ShowVolume(window);
      }
      break;
    case KeyAction::kVolumeDownOrBackward:
      if (seekMode) {
        SeekBackward();
      } else {
        SendCommand(window, binding.command, binding.argument);
        ShowVolume(window);
      }
      break;
    case KeyAction::kSwitchSeekMode:
      seekMode = !seekMode;
      break;
    case KeyAction::kBackward:
      SeekBackward();
      break;
    case KeyAction::kForward:
      SeekForward();
      break;
    case KeyAction::kPlayOrPause:
      PlayOrPause(window);
      break;
  }
}

void DispatchRemoteKey(HWND window) {
  dispatchWindow = window;
  uint32_t keyState = 0;
  const auto keyCode = static_cast<uint16_t>(IR_GetKeyCode(&keyState));
  const KeyBinding* binding = FindKeyBinding(keyCode);
  if (binding != nullptr) PerformKeyAction(window, *binding);
}

}  // namespace

LRESULT CALLBACK RemoteKeyDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Once the remote is off, a procedure left in the window's chain only passes messages on.
  if (!remoteActive) return CallPreviousProcedure(window, message, wParam, lParam);
  if (message == WM_TIMER && wParam == kPollTimerId) {
    DispatchRemoteKey(window);
    RefreshStatusPanel();
  } else if (message == reportWaitingMessage && message != 0) {
    DispatchRemoteKey(window);
  }
  return CallPreviousProcedure(window, message, wParam, lParam);
}

void SeekBackward() {
  const DWORD now = seekTickSource();
  // Unsigned difference: the wrap of the tick count does no harm.
  if (now - lastSeekBackwardTick >= kHeldRewindGapMs) {
    SendCommand(dispatchWindow, HostCommand::kRewind, 0);
    SendCommand(dispatchWindow, HostCommand::kRewind, 0);
  }
  SendCommand(dispatchWindow, HostCommand::kRewind, 0);
  lastSeekBackwardTick = now;
}

void SeekForward() {
  SendCommand(dispatchWindow, HostCommand::kForward, 0);
  SendCommand(dispatchWindow, HostCommand::kForward, 0);
}
