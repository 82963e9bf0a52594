// Turning the key code read at each poll tick, or when the library says a report waits, into
// the function it stands for, performed by the player room and shown by the display.
#include "plugin/remote_key_dispatch.h"

#include <optional>
#include <vector>

#include "irremote/remote_key_codes.h"
#include "plugin/about/about_status.h"
#include "plugin/display/on_screen_display.h"
#include "plugin/host_contract.h"
#include "plugin/host_window_subclass.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/player/remote_functions.h"
#include "plugin/plugin_lifecycle.h"
#include "plugin/setup/setup_dialog.h"

UINT reportWaitingMessage = 0;

namespace {

struct KeyFunction {
  uint16_t keyCode;
  RemoteFunction function;
};

constexpr KeyFunction kKeyFunctions[] = {
    {REMOTE_KEY_MENU, RemoteFunction::kVisualization},
    {REMOTE_KEY_VOLUME_UP, RemoteFunction::kVolumeUpOrForward},
    {REMOTE_KEY_VOLUME_DOWN, RemoteFunction::kVolumeDownOrBackward},
    {REMOTE_KEY_NEXT, RemoteFunction::kNext},
    {REMOTE_KEY_CHANNEL_DOWN, RemoteFunction::kPrevious},
    {REMOTE_KEY_CHANNEL_UP, RemoteFunction::kNext},
    {REMOTE_KEY_PREVIOUS, RemoteFunction::kPrevious},
    {REMOTE_KEY_OK, RemoteFunction::kEndNumberOrSwitchSeek},
    {REMOTE_KEY_LEFT, RemoteFunction::kPreviousVisualization},
    {REMOTE_KEY_PAUSE, RemoteFunction::kPause},
    {REMOTE_KEY_REWIND, RemoteFunction::kRewind},
    {REMOTE_KEY_FORWARD, RemoteFunction::kForward},
    {REMOTE_KEY_PLAY, RemoteFunction::kPlay},
    {REMOTE_KEY_STOP, RemoteFunction::kStop},
    {REMOTE_KEY_PLAY_PAUSE, RemoteFunction::kPlayOrPause},
    {REMOTE_KEY_RIGHT, RemoteFunction::kNextVisualization},
    {REMOTE_KEY_ZOOM, RemoteFunction::kVideoFullSize},
    {REMOTE_KEY_VOLUME_UP_BY, RemoteFunction::kVolumeUpBy},
    {REMOTE_KEY_VOLUME_DOWN_BY, RemoteFunction::kVolumeDownBy},
    {REMOTE_KEY_VOLUME_SET, RemoteFunction::kVolumeSet},
    {REMOTE_KEY_MUTE, RemoteFunction::kMute},
    {REMOTE_KEY_SEEK_FORWARD_BY, RemoteFunction::kSeekForwardBy},
    {REMOTE_KEY_SEEK_BACKWARD_BY, RemoteFunction::kSeekBackwardBy},
    {REMOTE_KEY_NEXT_BY, RemoteFunction::kNextBy},
    {REMOTE_KEY_PREVIOUS_BY, RemoteFunction::kPreviousBy},
    {REMOTE_KEY_TRACK, RemoteFunction::kTrack},
    {REMOTE_KEY_DIGIT, RemoteFunction::kDigit},
    {REMOTE_KEY_SHUFFLE, RemoteFunction::kShuffle},
    {REMOTE_KEY_REPEAT, RemoteFunction::kRepeat},
    {REMOTE_KEY_STOP_AFTER_CURRENT, RemoteFunction::kStopAfterCurrent},
    {REMOTE_KEY_FADE_STOP, RemoteFunction::kFadeStop},
    {REMOTE_KEY_START_OF_LIST, RemoteFunction::kStartOfList},
    {REMOTE_KEY_END_OF_LIST, RemoteFunction::kEndOfList},
    {REMOTE_KEY_SHOW_PLAYER, RemoteFunction::kShowPlayer},
    {REMOTE_KEY_INFO, RemoteFunction::kInfo},
    {REMOTE_KEY_COMMAND, RemoteFunction::kCommand},
};

std::optional<RemoteFunction> FunctionOfKey(uint16_t keyCode) {
  for (const KeyFunction& key : kKeyFunctions) {
    if (key.keyCode == keyCode) return key.function;
  }
  return std::nullopt;
}

void ShowInTurn(HWND window, const std::vector<OnScreenMessage>& messages) {
  for (const OnScreenMessage& message : messages) ShowOnScreen(window, message);
}

uint32_t TakeKeyResult() {
  uint32_t keyState = 0;
  return IR_GetKeyCode(&keyState);
}

// The setup learns the presses; a library that cannot hand them over raw has its key codes
// taken and dropped, so that none reaches the player meanwhile or piles up for later.
void LearnRemoteKey() {
  if (IR_LearnPress == nullptr) TakeKeyResult();
  SetupTick();
}

void DispatchRemoteKey(HWND window) {
  if (SetupIsOpen()) {
    LearnRemoteKey();
  } else {
    PerformRemoteKey(window, TakeKeyResult());
  }
}

}  // namespace

// The key code is in the low 16 bits of the library's result, its argument in the high 16.
void PerformRemoteKey(HWND window, uint32_t result) {
  const std::optional<RemoteFunction> function = FunctionOfKey(static_cast<uint16_t>(result));
  if (function) ShowInTurn(window, PerformRemoteFunction(window, *function, result >> 16));
}

LRESULT CALLBACK RemoteKeyDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Once the remote is off, a procedure left in the window's chain only passes messages on.
  if (!remoteActive) return CallPreviousProcedure(window, message, wParam, lParam);
  if (message == WM_TIMER && wParam == kPollTimerId) {
    DispatchRemoteKey(window);
    // After the key, which may have been a digit or OK.
    ShowInTurn(window, EndTypedNumberWhenDue(window));
    RefreshStatusPanel();
  } else if (message == reportWaitingMessage && message != 0) {
    DispatchRemoteKey(window);
  }
  return CallPreviousProcedure(window, message, wParam, lParam);
}
