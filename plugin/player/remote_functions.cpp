// Performing each of the remote's functions: plain host commands from a table, the others by
// the player's functions, and the state that spans presses.
#include "plugin/player/remote_functions.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "plugin/display/display_texts.h"
#include "plugin/host_contract.h"
#include "plugin/player/player_feedback.h"
#include "plugin/player/player_functions.h"
#include "plugin/player/player_queries.h"
#include "plugin/player/seek_commands.h"
#include "plugin/player/typed_track_number.h"

bool seekMode = false;
DWORD(WINAPI* seekTickSource)() = GetTickCount;

namespace {

// What the display shows after a plain command: its verb, the entry the player is at (after
// "VERB · "), or the state that the pause left.
enum class ReadBack { kVerb, kEntry, kPauseState };

struct PlainCommand {
  RemoteFunction function;
  WPARAM command;
  LPARAM argument;
  ReadBack readBack;
  const wchar_t* verb;
};

constexpr const wchar_t* kNextVerb = L"Next";
constexpr const wchar_t* kPreviousVerb = L"Previous";
constexpr const wchar_t* kRewindVerb = L"Rewind";
constexpr const wchar_t* kForwardVerb = L"Forward";

constexpr PlainCommand kPlainCommands[] = {
    {RemoteFunction::kVisualization, HostCommand::kVisualization, 0, ReadBack::kVerb,
     L"Visualization"},
    {RemoteFunction::kPreviousVisualization, HostCommand::kVisualizationStep, 40382,
     ReadBack::kVerb, L"Previous visualization"},
    {RemoteFunction::kNextVisualization, HostCommand::kVisualizationStep, 40383, ReadBack::kVerb,
     L"Next visualization"},
    {RemoteFunction::kVideoFullSize, HostCommand::kVideoFullSize, 0, ReadBack::kVerb,
     L"Video full size"},
    {RemoteFunction::kPlay, HostCommand::kPlay, 0, ReadBack::kEntry, kPlayVerb},
    {RemoteFunction::kPause, HostCommand::kPause, 0, ReadBack::kPauseState, nullptr},
    {RemoteFunction::kStop, HostCommand::kStop, 0, ReadBack::kVerb, L"Stopped"},
    {RemoteFunction::kStopAfterCurrent, HostCommand::kStopAfterCurrent, 0, ReadBack::kVerb,
     L"Stop after this track"},
    {RemoteFunction::kFadeStop, HostCommand::kFadeStop, 0, ReadBack::kVerb, L"Fade out and stop"},
    {RemoteFunction::kNext, HostCommand::kNextTrack, 0, ReadBack::kEntry, kNextVerb},
    {RemoteFunction::kPrevious, HostCommand::kPreviousTrack, 0, ReadBack::kEntry, kPreviousVerb},
    {RemoteFunction::kStartOfList, HostCommand::kStartOfList, 0, ReadBack::kEntry,
     L"Start of the list"},
    {RemoteFunction::kEndOfList, HostCommand::kEndOfList, 0, ReadBack::kEntry, L"End of the list"},
};

// The track number being typed on the digits.
TypedTrackNumber typedNumber;

// function is one of kPlainCommands.
const PlainCommand& PlainCommandOf(RemoteFunction function) {
  return *std::find_if(
      std::begin(kPlainCommands), std::end(kPlainCommands),
      [function](const PlainCommand& plain) { return plain.function == function; });
}

OnScreenMessage SendAndReadBack(HWND player, const PlainCommand& plain) {
  SendHostCommand(player, plain.command, plain.argument);
  switch (plain.readBack) {
    case ReadBack::kEntry:
      return AfterEntryCommand(player, plain.verb);
    case ReadBack::kPauseState:
      return AfterPauseCommand(player);
    case ReadBack::kVerb:
      break;
  }
  return {plain.verb};
}

// Pause while the player plays or is paused (its pause toggles), play while it is stopped. The
// state it leaves follows from the one asked for, so that one query serves both.
OnScreenMessage PlayOrPause(HWND player) {
  const LRESULT state = PlayerState(player);
  const bool started = state == kPlayerPlaying || state == kPlayerPaused;
  SendHostCommand(player, started ? HostCommand::kPause : HostCommand::kPlay);
  return StateMessage(player, state == kPlayerPlaying ? kPlayerPaused : kPlayerPlaying);
}

OnScreenMessage Rewind(HWND player) {
  SeekBackward(player, seekTickSource());
  return AfterSeekCommand(player, kRewindVerb);
}

OnScreenMessage Forward(HWND player) {
  SeekForward(player);
  return AfterSeekCommand(player, kForwardVerb);
}

OnScreenMessage VolumeUpOrForward(HWND player) {
  if (seekMode) return Forward(player);
  SendHostCommand(player, HostCommand::kVolumeUp);
  return AfterVolumeCommand(player, L"Volume up");
}

OnScreenMessage VolumeDownOrBackward(HWND player) {
  if (seekMode) return Rewind(player);
  SendHostCommand(player, HostCommand::kVolumeDown);
  return AfterVolumeCommand(player, L"Volume down");
}

// OK ends a number being typed (and plays it); otherwise it flips the volume buttons' switch.
OnScreenMessage EndNumberOrSwitchSeek(HWND player) {
  if (BeingTyped(typedNumber)) return PlayEntryNumber(player, TakeNumber(typedNumber));
  seekMode = !seekMode;
  return {SeekSwitchText(seekMode)};
}

OnScreenMessage PlayTypedNumberWhenDue(HWND player, DWORD now) {
  if (!TypingEnded(typedNumber, now)) return {};
  return PlayEntryNumber(player, TakeNumber(typedNumber));
}

// A number whose time ran out before this digit (no tick came between) plays first.
std::vector<OnScreenMessage> TypeDigit(HWND player, uint32_t digit) {
  if (digit > 9) return {};
  const DWORD now = seekTickSource();
  std::vector<OnScreenMessage> messages;
  OnScreenMessage played = PlayTypedNumberWhenDue(player, now);
  if (!played.text.empty()) messages.push_back(std::move(played));
  AddDigit(typedNumber, digit, now);
  messages.push_back({TypingText(typedNumber.value)});
  return messages;
}

// The player's window to the front, restored when minimized, shown when hidden.
OnScreenMessage ShowPlayer(HWND player) {
  if (IsIconic(player)) {
    ShowWindow(player, SW_RESTORE);
  } else if (!IsWindowVisible(player)) {
    ShowWindow(player, SW_SHOW);
  }
  SetForegroundWindow(player);
  return {L"Player"};
}

OnScreenMessage SendNumberedCommand(HWND player, uint32_t command) {
  if (command < HostCommand::kFirstCommand || command > HostCommand::kLastCommand) return {};
  SendHostCommand(player, command);
  return {CommandText(command)};
}

OnScreenMessage PerformOne(HWND player, RemoteFunction function, uint32_t argument) {
  const auto signedArgument = static_cast<int32_t>(argument);
  switch (function) {
    case RemoteFunction::kVisualization:
    case RemoteFunction::kPreviousVisualization:
    case RemoteFunction::kNextVisualization:
    case RemoteFunction::kVideoFullSize:
    case RemoteFunction::kPlay:
    case RemoteFunction::kPause:
    case RemoteFunction::kStop:
    case RemoteFunction::kStopAfterCurrent:
    case RemoteFunction::kFadeStop:
    case RemoteFunction::kNext:
    case RemoteFunction::kPrevious:
    case RemoteFunction::kStartOfList:
    case RemoteFunction::kEndOfList:
      return SendAndReadBack(player, PlainCommandOf(function));
    case RemoteFunction::kPlayOrPause:
      return PlayOrPause(player);
    case RemoteFunction::kVolumeUpOrForward:
      return VolumeUpOrForward(player);
    case RemoteFunction::kVolumeDownOrBackward:
      return VolumeDownOrBackward(player);
    case RemoteFunction::kEndNumberOrSwitchSeek:
      return EndNumberOrSwitchSeek(player);
    case RemoteFunction::kRewind:
      return Rewind(player);
    case RemoteFunction::kForward:
      return Forward(player);
    case RemoteFunction::kVolumeUpBy:
      return ChangeVolumeBy(player, signedArgument);
    case RemoteFunction::kVolumeDownBy:
      return ChangeVolumeBy(player, -signedArgument);
    case RemoteFunction::kVolumeSet:
      return SetVolumePercent(player, argument);
    case RemoteFunction::kMute:
      return ToggleMute(player);
    case RemoteFunction::kSeekForwardBy:
      return SeekBy(player, signedArgument);
    case RemoteFunction::kSeekBackwardBy:
      return SeekBy(player, -signedArgument);
    case RemoteFunction::kNextBy:
      return MoveInList(player, signedArgument, kNextVerb);
    case RemoteFunction::kPreviousBy:
      return MoveInList(player, -signedArgument, kPreviousVerb);
    case RemoteFunction::kTrack:
      return PlayEntryNumber(player, argument);
    case RemoteFunction::kShuffle:
      return ToggleSwitch(player, PlayerSwitch::kShuffle);
    case RemoteFunction::kRepeat:
      return ToggleSwitch(player, PlayerSwitch::kRepeat);
    case RemoteFunction::kShowPlayer:
      return ShowPlayer(player);
    case RemoteFunction::kInfo:
      return PlayerInfo(player);
    case RemoteFunction::kCommand:
      return SendNumberedCommand(player, argument);
    case RemoteFunction::kDigit:
      break;  // TypeDigit, which may answer two messages
  }
  return {};
}

}  // namespace

std::vector<OnScreenMessage> PerformRemoteFunction(HWND player, RemoteFunction function,
                                                   uint32_t argument) {
  if (function == RemoteFunction::kDigit) return TypeDigit(player, argument);
  OnScreenMessage message = PerformOne(player, function, argument);
  if (message.text.empty()) return {};
  return {std::move(message)};
}

std::vector<OnScreenMessage> EndTypedNumberWhenDue(HWND player) {
  OnScreenMessage played = PlayTypedNumberWhenDue(player, seekTickSource());
  if (played.text.empty()) return {};
  return {std::move(played)};
}
