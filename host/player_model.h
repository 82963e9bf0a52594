#pragma once
// The test host's player: a list of titles, the state, the volume, the position in the track,
// shuffle and repeat, changed by the commands and messages the plugin sends and asked for by its
// queries. The position in the track does not run by itself, so that a run is deterministic.
// Each change is written as a line "player WHAT VALUE":
//   player state playing|paused|stopped     player volume 0..255
//   player track N (1-based)                player position MS
//   player shuffle on|off                   player repeat on|off
//   player stop-after-current on|off

#include <windows.h>

// The player's close command (File, Exit): the host's player quits the plugin inside it.
constexpr WPARAM kPlayerCloseCommand = 40001;

// A player that answers none of the player's messages, as one that does not know them.
void SilencePlayer();

// The answer to the player's message (WM_USER, the message number in lParam); false when the
// player does not answer it.
bool AnswerPlayerMessage(WPARAM wParam, LPARAM lParam, LRESULT& answer);

// Follows a WM_COMMAND that the player knows; others change nothing.
void FollowPlayerCommand(WPARAM command);
