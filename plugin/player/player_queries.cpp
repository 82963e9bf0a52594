// The player's messages and host commands, sent with the functions of the host window's character
// set.
#include "plugin/player/player_queries.h"

#include "plugin/host_contract.h"
#include "plugin/host_window_subclass.h"

namespace {

using namespace PlayerMessage;

LRESULT Ask(HWND player, LPARAM message, WPARAM wParam = 0) {
  // The message number travels in lParam and its data in wParam, so the last two arguments are in
  // the opposite order to Ask's own parameters.
  return SendToHostWindow(player, kHostQueryMessage, wParam, message);
}

// The player's 32-bit answers, sign included (-1 while stopped).
int32_t AskNumber(HWND player, LPARAM message, WPARAM wParam = 0) {
  return static_cast<int32_t>(Ask(player, message, wParam));
}

}  // namespace

void SendHostCommand(HWND player, WPARAM command, LPARAM argument) {
  SendToHostWindow(player, WM_COMMAND, command, argument);
}

bool PlayerAnswers(HWND player) { return Ask(player, kVersion) != 0; }

LRESULT PlayerState(HWND player) { return Ask(player, kStatusQuery); }

int32_t PlayerVolume(HWND player) {
  // By way of LONG_PTR the negative query value fills the whole width of wParam with its sign.
  const int32_t volume =
      AskNumber(player, kVolume, static_cast<WPARAM>(static_cast<LONG_PTR>(kVolumeQuery)));
  // A player that does not know the message answers 0, which passes this test as silence; callers
  // therefore ask PlayerAnswers first.
  return volume >= 0 && volume <= kMaxPlayerVolume ? volume : -1;
}

void SetPlayerVolume(HWND player, int32_t volume) {
  // The range is not checked here: callers pass 0 to 255, and kVolumeQuery would ask instead of
  // set.
  Ask(player, kVolume, static_cast<WPARAM>(volume));
}

int32_t TrackPositionMs(HWND player) { return AskNumber(player, kPosition, kPositionMs); }

int32_t TrackLengthS(HWND player) { return AskNumber(player, kPosition, kLengthS); }

void JumpInTrack(HWND player, int32_t ms) { Ask(player, kJumpToMs, static_cast<WPARAM>(ms)); }

int32_t ListLength(HWND player) { return AskNumber(player, kListLength); }

int32_t ListPosition(HWND player) { return AskNumber(player, kListPosition); }

void SetListPosition(HWND player, int32_t entry) {
  Ask(player, kSetListPosition, static_cast<WPARAM>(entry));
}

void StartPlay(HWND player) { Ask(player, kStartPlay); }

std::wstring EntryTitle(HWND player, int32_t entry) {
  const auto* title =
      reinterpret_cast<const wchar_t*>(Ask(player, kTitle, static_cast<WPARAM>(entry)));
  // The answer is a pointer that is read directly, so this must run inside the player's process.
  // The text is copied, and the caller keeps no pointer into the player's memory.
  return title != nullptr ? std::wstring(title) : std::wstring();
}

bool SwitchOn(HWND player, PlayerSwitch which) {
  return Ask(player, which == PlayerSwitch::kShuffle ? kShuffle : kRepeat) != 0;
}

void SetSwitch(HWND player, PlayerSwitch which, bool on) {
  // Reading and setting a switch use different message numbers, unlike the volume.
  Ask(player, which == PlayerSwitch::kShuffle ? kSetShuffle : kSetRepeat, on ? 1 : 0);
}
