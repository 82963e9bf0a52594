// Performing each of the remote's functions: plain host commands from a table, the others by
// the player's functions, and the state that spans presses.
#include "plugin/player/remote_functions.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "irremote/remote_key_codes.h"
#include "plugin/display/display_texts.h"
#include "plugin/host_contract.h"
#include "plugin/player/player_feedback.h"
#include "plugin/player/player_functions.h"
#include "plugin/player/player_queries.h"
#include "plugin/player/seek_commands.h"
#include "plugin/player/typed_track_number.h"

// Carries out one remote function per call and returns the texts for the display.
// PerformRemoteFunction gives digits to TypeDigit, which may answer two messages, and everything
// else to the switch in PerformOne; there plain commands are looked up in kPlainCommands and the
// others have functions of their own. An empty text means nothing to show and is dropped before it
// reaches the caller. The seek switch and the typed number live in plain globals between calls, so
// calls belong on one thread. EndTypedNumberWhenDue must be called regularly, or a typed number
// waits for OK or the next digit.
bool seekMode = false;
// The rewind gap and the typing timeout both read this one clock.
DWORD(WINAPI* seekTickSource)() = GetTickCount;

namespace {

// What the display shows after a plain command: its verb, the entry the player is at (after
// "VERB · "), or the state that the pause left.
enum class ReadBack { kVerb, kEntry, kPauseState };

// One row describes a function that needs no question before it acts: SendAndReadBack sends
// command and argument, then lets readBack choose the message.
struct PlainCommand {
  RemoteFunction function;
  WPARAM command;
  LPARAM argument;
  ReadBack readBack;
  // The function's key code, whose words in the function table the display shows.
  uint16_t keyCode;
};

// Each function in the first group of cases in PerformOne needs a row here, because PlainCommandOf
// dereferences what it finds without testing for the end. The two visualization steps share a
// command and differ only in argument.
constexpr PlainCommand kPlainCommands[] = {
    {RemoteFunction::kVisualization, HostCommand::kVisualization, 0, ReadBack::kVerb,
     REMOTE_KEY_MENU},
    {RemoteFunction::kPreviousVisualization, HostCommand::kVisualizationStep, 40382,
     ReadBack::kVerb, REMOTE_KEY_LEFT},
    {RemoteFunction::kNextVisualization, HostCommand::kVisualizationStep, 40383, ReadBack::kVerb,
     REMOTE_KEY_RIGHT},
    {RemoteFunction::kVideoFullSize, HostCommand::kVideoFullSize, 0, ReadBack::kVerb,
     REMOTE_KEY_ZOOM},
    {RemoteFunction::kPlay, HostCommand::kPlay, 0, ReadBack::kEntry, REMOTE_KEY_PLAY},
    {RemoteFunction::kPause, HostCommand::kPause, 0, ReadBack::kPauseState, REMOTE_KEY_PAUSE},
    {RemoteFunction::kStop, HostCommand::kStop, 0, ReadBack::kVerb, REMOTE_KEY_STOP},
    {RemoteFunction::kStopAfterCurrent, HostCommand::kStopAfterCurrent, 0, ReadBack::kVerb,
     REMOTE_KEY_STOP_AFTER_CURRENT},
    {RemoteFunction::kFadeStop, HostCommand::kFadeStop, 0, ReadBack::kVerb, REMOTE_KEY_FADE_STOP},
    {RemoteFunction::kNext, HostCommand::kNextTrack, 0, ReadBack::kEntry, REMOTE_KEY_NEXT},
    {RemoteFunction::kPrevious, HostCommand::kPreviousTrack, 0, ReadBack::kEntry,
     REMOTE_KEY_PREVIOUS},
    {RemoteFunction::kStartOfList, HostCommand::kStartOfList, 0, ReadBack::kEntry,
     REMOTE_KEY_START_OF_LIST},
    {RemoteFunction::kEndOfList, HostCommand::kEndOfList, 0, ReadBack::kEntry,
     REMOTE_KEY_END_OF_LIST},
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
  // The command goes out first, so that the entry or state asked for below is the one it left.
  SendHostCommand(player, plain.command, plain.argument);
  switch (plain.readBack) {
    case ReadBack::kEntry:
      // The words may be a temporary that lasts only until this statement ends, so the pointer
      // must not be kept beyond the call.
      return AfterEntryCommand(player, ShownWords(plain.keyCode).c_str());
    case ReadBack::kPauseState:
      return AfterPauseCommand(player);
    case ReadBack::kVerb:
      break;
  }
  return {ShownWords(plain.keyCode)};
}

// Pause while the player plays or is paused (its pause toggles), play while it is stopped. The
// state it leaves follows from the one asked for, so that one query serves both.
OnScreenMessage PlayOrPause(HWND player) {
  const LRESULT state = PlayerState(player);
  // Any state other than playing or paused is treated as stopped and gets the play command.
  const bool started = state == kPlayerPlaying || state == kPlayerPaused;
  SendHostCommand(player, started ? HostCommand::kPause : HostCommand::kPlay);
  // Paused and stopped both lead to playing, for which StateMessage goes on to read the entry;
  // only playing leads to paused.
  return StateMessage(player, state == kPlayerPlaying ? kPlayerPaused : kPlayerPlaying);
}

OnScreenMessage Rewind(HWND player) {
  // The tick decides how far this goes: presses at 1000, 1050 and 1200 send three commands (if
  // none came shortly before), one for the gap of 50, and three again for the gap of 150.
  SeekBackward(player, seekTickSource());
  return AfterSeekCommand(player, ShownWords(REMOTE_KEY_REWIND).c_str());
}

OnScreenMessage Forward(HWND player) {
  SeekForward(player);
  return AfterSeekCommand(player, ShownWords(REMOTE_KEY_FORWARD).c_str());
}

OnScreenMessage VolumeUpOrForward(HWND player) {
  // In seek mode the button takes the whole path of the forward key, including its words on the
  // display.
  if (seekMode) return Forward(player);
  SendHostCommand(player, HostCommand::kVolumeUp);
  return AfterVolumeCommand(player, ShownWords(REMOTE_KEY_VOLUME_UP).c_str());
}

OnScreenMessage VolumeDownOrBackward(HWND player) {
  // This shares the last rewind tick with the rewind key, so holding either one counts as the same
  // held rewind.
  if (seekMode) return Rewind(player);
  SendHostCommand(player, HostCommand::kVolumeDown);
  return AfterVolumeCommand(player, ShownWords(REMOTE_KEY_VOLUME_DOWN).c_str());
}

// OK ends a number being typed (and plays it); otherwise it flips the volume buttons' switch.
OnScreenMessage EndNumberOrSwitchSeek(HWND player) {
  // A number in progress takes precedence, and OK then leaves the seek switch as it is. The count
  // of digits decides, not the value: a typed 0 is taken too and answered as a track that does not
  // exist. TakeNumber clears the number before the player is asked, so a failed play does not
  // leave it behind.
  if (BeingTyped(typedNumber)) return PlayEntryNumber(player, TakeNumber(typedNumber));
  seekMode = !seekMode;
  return {SeekSwitchText(seekMode)};
}

OnScreenMessage PlayTypedNumberWhenDue(HWND player, DWORD now) {
  // The empty message tells both callers that nothing was due.
  if (!TypingEnded(typedNumber, now)) return {};
  return PlayEntryNumber(player, TakeNumber(typedNumber));
}

// A number whose time ran out before this digit (no tick came between) plays first.
std::vector<OnScreenMessage> TypeDigit(HWND player, uint32_t digit) {
  // This comes before everything else, so an invalid digit neither plays a waiting number nor
  // extends its time.
  if (digit > 9) return {};
  // One reading serves both the timeout test and the new digit, so the two cannot disagree.
  const DWORD now = seekTickSource();
  std::vector<OnScreenMessage> messages;
  // The number that is due must be taken before AddDigit, or the new digit would be appended to
  // it. After a 1 at tick 1000, a 2 at 2400 makes 12, while a 2 at 2600 plays entry 1 and starts a
  // new number.
  OnScreenMessage played = PlayTypedNumberWhenDue(player, now);
  if (!played.text.empty()) messages.push_back(std::move(played));
  AddDigit(typedNumber, digit, now);
  // A sixth digit leaves the value shown here unchanged, yet AddDigit still restarts the wait.
  messages.push_back({TypingText(typedNumber.value)});
  return messages;
}

// The player's window to the front, restored when minimized, shown when hidden.
OnScreenMessage ShowPlayer(HWND player) {
  // The minimized case is tested first because a minimized window still counts as visible.
  // Restoring only then also leaves a maximized window maximized.
  if (IsIconic(player)) {
    ShowWindow(player, SW_RESTORE);
  } else if (!IsWindowVisible(player)) {
    ShowWindow(player, SW_SHOW);
  }
  // Windows may refuse the change of foreground window; the message does not depend on it.
  SetForegroundWindow(player);
  return {ShownWords(REMOTE_KEY_SHOW_PLAYER)};
}

OnScreenMessage SendNumberedCommand(HWND player, uint32_t command) {
  // WM_COMMAND carries the command in the low word of wParam, so a number above 65535 would spill
  // into the high word. Outside the range nothing is sent or shown.
  if (command < HostCommand::kFirstCommand || command > HostCommand::kLastCommand) return {};
  SendHostCommand(player, command);
  return {CommandText(command)};
}

OnScreenMessage PerformOne(HWND player, RemoteFunction function, uint32_t argument) {
  // The argument is a plain amount; the direction comes from the function, so the cases for down
  // and back negate it. kVolumeDownBy with 10 becomes -10 percent, which is 26 steps down.
  const auto signedArgument = static_cast<int32_t>(argument);
  // With no default here, a compiler that checks enum switches can point out a RemoteFunction that
  // has no case.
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
      return MoveInList(player, signedArgument, ShownWords(REMOTE_KEY_NEXT).c_str());
    case RemoteFunction::kPreviousBy:
      return MoveInList(player, -signedArgument, ShownWords(REMOTE_KEY_PREVIOUS).c_str());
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
  // Apart from digits and OK, functions leave a number being typed alone: type 5, press next, and
  // entry 5 still plays once its time has run out.
  OnScreenMessage message = PerformOne(player, function, argument);
  if (message.text.empty()) return {};
  return {std::move(message)};
}

std::vector<OnScreenMessage> EndTypedNumberWhenDue(HWND player) {
  // The timeout is noticed only when this is called, so the entry starts at the first call after
  // the time has run out.
  OnScreenMessage played = PlayTypedNumberWhenDue(player, seekTickSource());
  if (played.text.empty()) return {};
  return {std::move(played)};
}
