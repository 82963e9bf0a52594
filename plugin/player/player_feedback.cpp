// Reading the player back after a command.
#include "plugin/player/player_feedback.h"

#include "plugin/display/display_texts.h"
#include "plugin/host_contract.h"
#include "plugin/player/player_queries.h"

// Turns what the player reports after a command into one display message. The functions that
// follow a command check PlayerAnswers first and fall back to the bare verb, so that a default
// answer of 0 is not shown as a real volume or position. EntryMessage makes no such check itself
// and relies on its callers for it.
OnScreenMessage EntryMessage(HWND player, const wchar_t* verb) {
  const int32_t entry = ListPosition(player);
  return {EntryText(verb, entry + 1, EntryTitle(player, entry))};
}

OnScreenMessage AfterEntryCommand(HWND player, const wchar_t* verb) {
  // With an empty list there is no entry to name.
  if (!PlayerAnswers(player) || ListLength(player) <= 0) return {verb};
  return EntryMessage(player, verb);
}

OnScreenMessage AfterVolumeCommand(HWND player, const wchar_t* verb) {
  const int32_t volume = PlayerAnswers(player) ? PlayerVolume(player) : -1;
  return volume >= 0 ? VolumeMessage(volume) : OnScreenMessage{verb};
}

OnScreenMessage AfterSeekCommand(HWND player, const wchar_t* verb) {
  if (!PlayerAnswers(player)) return {verb};
  const int32_t positionMs = TrackPositionMs(player);
  // Only a negative position means stopped; 0 is the start of a track.
  if (positionMs < 0) return {kStoppedText};
  return {PositionText(positionMs, TrackLengthS(player))};
}

OnScreenMessage StateMessage(HWND player, LRESULT state) {
  if (state == kPlayerPlaying) return AfterEntryCommand(player, kPlayVerb);
  return {StateText(state)};
}

OnScreenMessage AfterPauseCommand(HWND player) {
  if (!PlayerAnswers(player)) return {L"Pause"};
  return StateMessage(player, PlayerState(player));
}
