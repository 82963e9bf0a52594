// The functions that ask the player before and after they act.
#include "plugin/player/player_functions.h"

#include <algorithm>
#include <cstdlib>

#include "plugin/display/display_texts.h"
#include "plugin/host_contract.h"
#include "plugin/player/player_feedback.h"

namespace {

// The volume that the last mute remembered; -1: no mute to undo.
int32_t volumeBeforeMute = -1;

OnScreenMessage NoAnswer() { return {kNoAnswerText}; }

// percent of the full range in volume steps, rounded away from zero.
int32_t VolumeSteps(int32_t percent) {
  // Adding 50 before dividing by 100 rounds to the nearest step: 10 percent gives (2550 + 50) /
  // 100 = 26. The sign is put back afterwards, so -10 gives -26 and equal steps up and down cancel
  // out.
  const int32_t steps = (std::abs(percent) * kMaxPlayerVolume + 50) / 100;
  return percent < 0 ? -steps : steps;
}

OnScreenMessage SetVolumeAndReadBack(HWND player, int32_t volume) {
  // The clamp keeps 250 + 26 at 255 and a step below silence at 0. It also keeps the value from
  // ever being the negative number that asks for the volume.
  SetPlayerVolume(player, std::clamp(volume, 0, kMaxPlayerVolume));
  // The message shows the volume the player reports, not the one that was sent.
  const int32_t now = PlayerVolume(player);
  return now >= 0 ? VolumeMessage(now) : NoAnswer();
}

}  // namespace

OnScreenMessage ChangeVolumeBy(HWND player, int32_t percent) {
  // -1 stands both for a player that does not answer and for a volume out of range.
  const int32_t volume = PlayerAnswers(player) ? PlayerVolume(player) : -1;
  if (volume < 0) return NoAnswer();
  return SetVolumeAndReadBack(player, volume + VolumeSteps(percent));
}

OnScreenMessage SetVolumePercent(HWND player, uint32_t percent) {
  if (!PlayerAnswers(player)) return NoAnswer();
  // The limit comes before the cast, since a huge unsigned number would turn negative. 100 percent
  // gives exactly 255 steps.
  return SetVolumeAndReadBack(player, VolumeSteps(static_cast<int32_t>(std::min(percent, 100u))));
}

OnScreenMessage ToggleMute(HWND player) {
  const int32_t volume = PlayerAnswers(player) ? PlayerVolume(player) : -1;
  if (volume < 0) return NoAnswer();
  // Still at the 0 that the mute set: restore. Any other volume was set since: mute again.
  if (volumeBeforeMute >= 0 && volume == 0) {
    // The remembered volume is cleared before it is set again, so the press after this one mutes
    // anew. From 180, the first press stores 180 and sets 0, the second restores 180.
    const int32_t restored = volumeBeforeMute;
    volumeBeforeMute = -1;
    return SetVolumeAndReadBack(player, restored);
  }
  // This replaces a value left from an earlier mute: muted at 180, turned up to 90 by other means
  // and muted again, the player later returns to 90.
  volumeBeforeMute = volume;
  SetPlayerVolume(player, 0);
  return PlayerVolume(player) == 0 ? MuteMessage() : NoAnswer();
}

OnScreenMessage SeekBy(HWND player, int32_t seconds) {
  if (!PlayerAnswers(player)) return NoAnswer();
  const int32_t positionMs = TrackPositionMs(player);
  if (positionMs < 0) return {kStoppedText};
  const int32_t lengthS = TrackLengthS(player);
  // A track without a length (a stream) cannot be sought in.
  if (lengthS <= 0) return {PositionText(positionMs, lengthS)};
  // Summing in 64 bits keeps a large number of seconds from overflowing. At 230000 ms of a 245 s
  // track, 30 seconds on gives 260000, clamped to 245000.
  const int64_t target = std::clamp<int64_t>(int64_t{positionMs} + int64_t{seconds} * 1000, 0,
                                             int64_t{lengthS} * 1000);
  JumpInTrack(player, static_cast<int32_t>(target));
  // The position is asked again, so the text shows where the jump really ended.
  return {PositionText(TrackPositionMs(player), lengthS)};
}

OnScreenMessage MoveInList(HWND player, int32_t steps, const wchar_t* verb) {
  if (!PlayerAnswers(player)) return NoAnswer();
  const int32_t length = ListLength(player);
  if (length <= 0) return {kEmptyListText};
  const int32_t current = ListPosition(player);
  // With 10 entries, 5 steps back from entry 2 give -3, clamped to 0.
  const auto target =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{current} + steps, 0, length - 1));
  // At either end of the list the target can be the current entry; it is then named but not
  // started again.
  if (target != current) {
    SetListPosition(player, target);
    StartPlay(player);
  }
  return EntryMessage(player, verb);
}

OnScreenMessage PlayEntryNumber(HWND player, uint32_t number) {
  if (!PlayerAnswers(player)) return NoAnswer();
  const int32_t length = ListLength(player);
  if (length <= 0) return {kEmptyListText};
  // Number 0 has to be refused here, because number - 1 would wrap around below.
  if (number < 1 || number > static_cast<uint32_t>(length)) return {NoTrackText(number, length)};
  // The position is set first, because the start plays the entry that the list is at.
  SetListPosition(player, static_cast<int32_t>(number - 1));
  StartPlay(player);
  return EntryMessage(player, kPlayVerb);
}

OnScreenMessage ToggleSwitch(HWND player, PlayerSwitch which) {
  if (!PlayerAnswers(player)) return NoAnswer();
  const bool on = !SwitchOn(player, which);
  SetSwitch(player, which, on);
  // A switch that does not read back as wanted is reported as no answer.
  if (SwitchOn(player, which) != on) return NoAnswer();
  return {SwitchText(which == PlayerSwitch::kShuffle ? L"Shuffle" : L"Repeat", on)};
}

OnScreenMessage PlayerInfo(HWND player) {
  if (!PlayerAnswers(player)) return NoAnswer();
  if (ListLength(player) <= 0) return {kEmptyListText};
  const int32_t entry = ListPosition(player);
  const LRESULT state = PlayerState(player);
  // While stopped the position reads -1, so the text is left empty.
  const std::wstring position = state == kPlayerStopped
                                    ? std::wstring()
                                    : PositionText(TrackPositionMs(player), TrackLengthS(player));
  return {InfoText(entry + 1, EntryTitle(player, entry), StateText(state), position,
                   PlayerVolume(player))};
}
