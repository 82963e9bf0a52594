#pragma once
// The player room: the remote's functions performed on the player's window.
//
// The dispatch chooses a RemoteFunction for each press and calls PerformRemoteFunction; this
// room sends the host commands and player messages (player_queries, seek_commands), reads the
// player back (player_feedback, player_functions) and answers what happened as the messages
// that the display is to show. It never shows anything itself and knows nothing of key codes.
// It keeps what spans presses: the volume buttons' seek switch, the track number being typed,
// the tick of the last rewind, the volume before a mute. Runs on the player's thread.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "plugin/display/on_screen_display.h"

enum class RemoteFunction {
  kVisualization,
  kPreviousVisualization,
  kNextVisualization,
  kVideoFullSize,
  kPlay,
  kPause,
  kPlayOrPause,
  kStop,
  kStopAfterCurrent,
  kFadeStop,
  kNext,
  kPrevious,
  kStartOfList,
  kEndOfList,
  // The volume buttons: the volume, or a seek while the seek switch is on.
  kVolumeUpOrForward,
  kVolumeDownOrBackward,
  // OK: ends a number being typed, else flips the seek switch.
  kEndNumberOrSwitchSeek,
  kRewind,
  kForward,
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
  kCommand,
};

// false: the volume buttons change the volume; true: they seek. Flipped by OK.
extern bool seekMode;
// Where the functions read the tick count (the rewind's gap, the end of a typed track number):
// GetTickCount, unless a test sets its own clock.
extern DWORD(WINAPI* seekTickSource)();

// Performs function with its number (0 when it takes none) on the player's window. Answers the
// messages for the display, in order: one, or none when the function did nothing to show; a
// digit that comes after a typed number's time ran out first plays that number and has its
// message too.
std::vector<OnScreenMessage> PerformRemoteFunction(HWND player, RemoteFunction function,
                                                   uint32_t argument);

// At a poll tick: plays the typed number once the time after its last digit has run out, and
// answers what the display is to show (none while nothing was due).
std::vector<OnScreenMessage> EndTypedNumberWhenDue(HWND player);
