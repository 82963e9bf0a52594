#pragma once
// The player's messages (kHostQueryMessage with the message number in lParam) that the remote's
// functions ask and set, and the commands they add to HostCommand. A player that does not know
// a message leaves it to DefWindowProc, which answers 0: the version query tells such a player
// apart, since every player that has these messages answers it with its version.

#include <windows.h>

#include <cstdint>
#include <string>

namespace HostCommand {
constexpr WPARAM kFadeStop = 40147;
constexpr WPARAM kStartOfList = 40154;
constexpr WPARAM kStopAfterCurrent = 40157;
constexpr WPARAM kEndOfList = 40158;
// The range that `command N` may send.
constexpr uint32_t kFirstCommand = 40000;
constexpr uint32_t kLastCommand = 65535;
}  // namespace HostCommand

constexpr int32_t kMaxPlayerVolume = 255;

// Whether the player answers its messages at all (the version query gives a nonzero version).
bool PlayerAnswers(HWND player);
// kPlayerPlaying, kPlayerPaused or kPlayerStopped.
LRESULT PlayerState(HWND player);
// 0 to 255; -1 when the answer lies outside that range.
int32_t PlayerVolume(HWND player);
void SetPlayerVolume(HWND player, int32_t volume);
// The position in the track in ms and the track's length in s; -1 while stopped.
int32_t TrackPositionMs(HWND player);
int32_t TrackLengthS(HWND player);
void JumpInTrack(HWND player, int32_t ms);
int32_t ListLength(HWND player);
// 0-based.
int32_t ListPosition(HWND player);
void SetListPosition(HWND player, int32_t entry);
void StartPlay(HWND player);
// The title of a list entry (0-based); empty when the player gives none.
std::wstring EntryTitle(HWND player, int32_t entry);

enum class PlayerSwitch { kShuffle, kRepeat };
bool SwitchOn(HWND player, PlayerSwitch which);
void SetSwitch(HWND player, PlayerSwitch which, bool on);
