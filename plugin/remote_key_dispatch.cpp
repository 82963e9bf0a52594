// Turning the key code read at each poll tick, or when the library says a report waits, into
// host commands and player messages, and showing on screen what each press did.
#include "plugin/remote_key_dispatch.h"

#include <cstdint>

#include "irremote/remote_key_codes.h"
#include "plugin/about/about_status.h"
#include "plugin/display/display_texts.h"
#include "plugin/display/on_screen_display.h"
#include "plugin/host_contract.h"
#include "plugin/host_window_subclass.h"
#include "plugin/ir_library/ir_library_binding.h"
#include "plugin/player/player_feedback.h"
#include "plugin/player/player_functions.h"
#include "plugin/player/player_queries.h"
#include "plugin/player/typed_track_number.h"
#include "plugin/plugin_lifecycle.h"
#include "plugin/setup/setup_dialog.h"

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
  kSwitchSeekModeOrEndNumber,
  kBackward,
  kForward,
  kPlayOrPause,
  kVolumeUpBy,
  kVolumeDownBy,
  kVolumeSet,
  kMute,
  kSeekForwardBy,
  kSeekBackwardBy,
  kNextBy,
  kPreviousBy,
  kTrack,
  kDigit,
  kShuffle,
  kRepeat,
  kShowPlayer,
  kInfo,
  kCommand
};

// What the display shows after a kSend: the verb itself, the entry the player is at (after
// "VERB · "), or the state that the pause left.
enum class Feedback { kText, kEntry, kPauseState };

struct KeyBinding {
  uint16_t keyCode;
  KeyAction action;
  WPARAM command;
  LPARAM argument;
  Feedback feedback;
  const wchar_t* verb;
};

constexpr const wchar_t* kNextVerb = L"Next";
constexpr const wchar_t* kPreviousVerb = L"Previous";

constexpr KeyBinding kKeyTable[] = {
    {REMOTE_KEY_MENU, KeyAction::kSend, HostCommand::kVisualization, 0, Feedback::kText,
     L"Visualization"},
    {REMOTE_KEY_VOLUME_UP, KeyAction::kVolumeUpOrForward, HostCommand::kVolumeUp, 0,
     Feedback::kText, L"Volume up"},
    {REMOTE_KEY_VOLUME_DOWN, KeyAction::kVolumeDownOrBackward, HostCommand::kVolumeDown, 0,
     Feedback::kText, L"Volume down"},
    {REMOTE_KEY_NEXT, KeyAction::kSend, HostCommand::kNextTrack, 0, Feedback::kEntry, kNextVerb},
    {REMOTE_KEY_CHANNEL_DOWN, KeyAction::kSend, HostCommand::kPreviousTrack, 0, Feedback::kEntry,
     kPreviousVerb},
    {REMOTE_KEY_CHANNEL_UP, KeyAction::kSend, HostCommand::kNextTrack, 0, Feedback::kEntry,
     kNextVerb},
    {REMOTE_KEY_PREVIOUS, KeyAction::kSend, HostCommand::kPreviousTrack, 0, Feedback::kEntry,
     kPreviousVerb},
    {REMOTE_KEY_OK, KeyAction::kSwitchSeekModeOrEndNumber, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_LEFT, KeyAction::kSend, HostCommand::kVisualizationStep, 40382, Feedback::kText,
     L"Previous visualization"},
    {REMOTE_KEY_PAUSE, KeyAction::kSend, HostCommand::kPause, 0, Feedback::kPauseState, nullptr},
    {REMOTE_KEY_REWIND, KeyAction::kBackward, 0, 0, Feedback::kText, L"Rewind"},
    {REMOTE_KEY_FORWARD, KeyAction::kForward, 0, 0, Feedback::kText, L"Forward"},
    {REMOTE_KEY_PLAY, KeyAction::kSend, HostCommand::kPlay, 0, Feedback::kEntry, kPlayVerb},
    {REMOTE_KEY_STOP, KeyAction::kSend, HostCommand::kStop, 0, Feedback::kText, L"Stopped"},
    {REMOTE_KEY_PLAY_PAUSE, KeyAction::kPlayOrPause, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_RIGHT, KeyAction::kSend, HostCommand::kVisualizationStep, 40383, Feedback::kText,
     L"Next visualization"},
    {REMOTE_KEY_ZOOM, KeyAction::kSend, HostCommand::kVideoFullSize, 0, Feedback::kText,
     L"Video full size"},
    {REMOTE_KEY_VOLUME_UP_BY, KeyAction::kVolumeUpBy, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_VOLUME_DOWN_BY, KeyAction::kVolumeDownBy, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_VOLUME_SET, KeyAction::kVolumeSet, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_MUTE, KeyAction::kMute, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_SEEK_FORWARD_BY, KeyAction::kSeekForwardBy, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_SEEK_BACKWARD_BY, KeyAction::kSeekBackwardBy, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_NEXT_BY, KeyAction::kNextBy, 0, 0, Feedback::kText, kNextVerb},
    {REMOTE_KEY_PREVIOUS_BY, KeyAction::kPreviousBy, 0, 0, Feedback::kText, kPreviousVerb},
    {REMOTE_KEY_TRACK, KeyAction::kTrack, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_DIGIT, KeyAction::kDigit, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_SHUFFLE, KeyAction::kShuffle, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_REPEAT, KeyAction::kRepeat, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_STOP_AFTER_CURRENT, KeyAction::kSend, HostCommand::kStopAfterCurrent, 0,
     Feedback::kText, L"Stop after this track"},
    {REMOTE_KEY_FADE_STOP, KeyAction::kSend, HostCommand::kFadeStop, 0, Feedback::kText,
     L"Fade out and stop"},
    {REMOTE_KEY_START_OF_LIST, KeyAction::kSend, HostCommand::kStartOfList, 0, Feedback::kEntry,
     L"Start of the list"},
    {REMOTE_KEY_END_OF_LIST, KeyAction::kSend, HostCommand::kEndOfList, 0, Feedback::kEntry,
     L"End of the list"},
    {REMOTE_KEY_SHOW_PLAYER, KeyAction::kShowPlayer, 0, 0, Feedback::kText, L"Player"},
    {REMOTE_KEY_INFO, KeyAction::kInfo, 0, 0, Feedback::kText, nullptr},
    {REMOTE_KEY_COMMAND, KeyAction::kCommand, 0, 0, Feedback::kText, nullptr},
};

// The track number being typed on the digits.
TypedTrackNumber typedNumber;

void SendCommand(HWND window, WPARAM command, LPARAM argument) {
  SendToHostWindow(window, WM_COMMAND, command, argument);
}

void Show(HWND window, const OnScreenMessage& message) {
  if (!message.text.empty()) ShowOnScreen(window, message);
}

// Pause while the player plays or is paused (its pause toggles), play while it is stopped. The
// state it leaves follows from the one asked for, so that one query serves both.
OnScreenMessage PlayOrPause(HWND window) {
  const LRESULT state = SendToHostWindow(window, kHostQueryMessage, 0, kStatusQuery);
  const bool started = state == kPlayerPlaying || state == kPlayerPaused;
  SendCommand(window, started ? HostCommand::kPause : HostCommand::kPlay, 0);
  return StateMessage(window, state == kPlayerPlaying ? kPlayerPaused : kPlayerPlaying);
}

OnScreenMessage SendAndReadBack(HWND window, const KeyBinding& binding) {
  SendCommand(window, binding.command, binding.argument);
  switch (binding.feedback) {
    case Feedback::kEntry:
      return AfterEntryCommand(window, binding.verb);
    case Feedback::kPauseState:
      return AfterPauseCommand(window);
    case Feedback::kText:
      break;
  }
  return {binding.verb};
}

OnScreenMessage VolumeOrSeek(HWND window, const KeyBinding& binding, void (*seek)(),
                             const wchar_t* seekVerb) {
  if (!seekMode) {
    SendCommand(window, binding.command, binding.argument);
    return AfterVolumeCommand(window, binding.verb);
  }
  seek();
  return AfterSeekCommand(window, seekVerb);
}

// OK ends a number being typed (and plays it); otherwise it flips the volume buttons' switch.
OnScreenMessage EndNumberOrSwitch(HWND window) {
  if (BeingTyped(typedNumber)) return PlayEntryNumber(window, TakeNumber(typedNumber));
  seekMode = !seekMode;
  return {SeekSwitchText(seekMode != FALSE)};
}

void PlayTypedNumberWhenDue(HWND window, DWORD now) {
  if (TypingEnded(typedNumber, now)) Show(window, PlayEntryNumber(window, TakeNumber(typedNumber)));
}

OnScreenMessage TypeDigit(HWND window, uint32_t digit) {
  if (digit > 9) return {};
  const DWORD now = seekTickSource();
  PlayTypedNumberWhenDue(window, now);
  AddDigit(typedNumber, digit, now);
  return {TypingText(typedNumber.value)};
}

// The player's window to the front, restored when minimized, shown when hidden.
OnScreenMessage ShowPlayer(HWND window, const wchar_t* verb) {
  if (IsIconic(window)) {
    ShowWindow(window, SW_RESTORE);
  } else if (!IsWindowVisible(window)) {
    ShowWindow(window, SW_SHOW);
  }
  SetForegroundWindow(window);
  return {verb};
}

OnScreenMessage SendNumberedCommand(HWND window, uint32_t command) {
  if (command < HostCommand::kFirstCommand || command > HostCommand::kLastCommand) return {};
  SendCommand(window, command, 0);
  return {CommandText(command)};
}

const KeyBinding* FindKeyBinding(uint16_t keyCode) {
  for (const KeyBinding& binding : kKeyTable) {
    if (binding.keyCode == keyCode) return &binding;
  }
  return nullptr;
}

OnScreenMessage PerformKeyAction(HWND window, const KeyBinding& binding, uint32_t argument) {
  const auto signedArgument = static_cast<int32_t>(argument);
  switch (binding.action) {
    case KeyAction::kSend:
      return SendAndReadBack(window, binding);
    case KeyAction::kVolumeUpOrForward:
      return VolumeOrSeek(window, binding, SeekForward, L"Forward");
    case KeyAction::kVolumeDownOrBackward:
      return VolumeOrSeek(window, binding, SeekBackward, L"Rewind");
    case KeyAction::kSwitchSeekModeOrEndNumber:
      return EndNumberOrSwitch(window);
    case KeyAction::kBackward:
      SeekBackward();
      return AfterSeekCommand(window, binding.verb);
    case KeyAction::kForward:
      SeekForward();
      return AfterSeekCommand(window, binding.verb);
    case KeyAction::kPlayOrPause:
      return PlayOrPause(window);
    case KeyAction::kVolumeUpBy:
      return ChangeVolumeBy(window, signedArgument);
    case KeyAction::kVolumeDownBy:
      return ChangeVolumeBy(window, -signedArgument);
    case KeyAction::kVolumeSet:
      return SetVolumePercent(window, argument);
    case KeyAction::kMute:
      return ToggleMute(window);
    case KeyAction::kSeekForwardBy:
      return SeekBy(window, signedArgument);
    case KeyAction::kSeekBackwardBy:
      return SeekBy(window, -signedArgument);
    case KeyAction::kNextBy:
      return MoveInList(window, signedArgument, binding.verb);
    case KeyAction::kPreviousBy:
      return MoveInList(window, -signedArgument, binding.verb);
    case KeyAction::kTrack:
      return PlayEntryNumber(window, argument);
    case KeyAction::kDigit:
      return TypeDigit(window, argument);
    case KeyAction::kShuffle:
      return ToggleSwitch(window, PlayerSwitch::kShuffle);
    case KeyAction::kRepeat:
      return ToggleSwitch(window, PlayerSwitch::kRepeat);
    case KeyAction::kShowPlayer:
      return ShowPlayer(window, binding.verb);
    case KeyAction::kInfo:
      return PlayerInfo(window);
    case KeyAction::kCommand:
      return SendNumberedCommand(window, argument);
  }
  return {};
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
  dispatchWindow = window;
  const KeyBinding* binding = FindKeyBinding(static_cast<uint16_t>(result));
  if (binding != nullptr) Show(window, PerformKeyAction(window, *binding, result >> 16));
}

LRESULT CALLBACK RemoteKeyDispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Once the remote is off, a procedure left in the window's chain only passes messages on.
  if (!remoteActive) return CallPreviousProcedure(window, message, wParam, lParam);
  if (message == WM_TIMER && wParam == kPollTimerId) {
    DispatchRemoteKey(window);
    // After the key, which may have been a digit or OK.
    PlayTypedNumberWhenDue(window, seekTickSource());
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
