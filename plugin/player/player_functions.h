#pragma once
// The remote's functions that need the player's answers: each asks what it needs, acts, reads
// the result back and returns what the display is to show. A player that does not answer (see
// PlayerAnswers) gets nothing but the message kNoAnswerText; an empty list, kEmptyListText.

#include <windows.h>

#include <cstdint>

#include "plugin/display/on_screen_display.h"
#include "plugin/player/player_queries.h"

// The volume by percent of the full range (negative: down), clamped to 0..255.
OnScreenMessage ChangeVolumeBy(HWND player, int32_t percent);
// The volume to percent (more than 100 counts as 100).
OnScreenMessage SetVolumePercent(HWND player, uint32_t percent);
// Remembers the volume and sets 0; the next call restores it, unless the volume was changed
// meanwhile (then it mutes again).
OnScreenMessage ToggleMute(HWND player);
// seconds on (negative: back) in the track, clamped to its start and end; nothing while
// stopped.
OnScreenMessage SeekBy(HWND player, int32_t seconds);
// steps entries on (negative: back) in the list, clamped to its first and last entry, and
// plays that entry; verb names the direction on screen.
OnScreenMessage MoveInList(HWND player, int32_t steps, const wchar_t* verb);
// Plays list entry number (1-based); a number past the end plays nothing and says why.
OnScreenMessage PlayEntryNumber(HWND player, uint32_t number);
OnScreenMessage ToggleSwitch(HWND player, PlayerSwitch which);
// The entry, its title, the state, position and volume; changes nothing.
OnScreenMessage PlayerInfo(HWND player);
