#pragma once
// The player's messages (kHostQueryMessage with the message number in lParam) that the remote's
// functions ask and set, the commands they add to HostCommand, and the sending of a command. A
// player that does not know a message leaves it to DefWindowProc, which answers 0: the version
// query tells such a player apart, since every player that has these messages answers it with its
// version.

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

// The message numbers, sent as lParam of kHostQueryMessage.
namespace PlayerMessage {
constexpr LPARAM kVersion = 0;
constexpr LPARAM kStartPlay = 102;
constexpr LPARAM kPosition = 105;
constexpr LPARAM kJumpToMs = 106;
constexpr LPARAM kSetListPosition = 121;
constexpr LPARAM kVolume = 122;
constexpr LPARAM kListLength = 124;
constexpr LPARAM kListPosition = 125;
constexpr LPARAM kTitle = 213;
constexpr LPARAM kShuffle = 250;
constexpr LPARAM kRepeat = 251;
constexpr LPARAM kSetShuffle = 252;
constexpr LPARAM kSetRepeat = 253;
// wParam of kVolume that asks instead of setting.
constexpr int32_t kVolumeQuery = -666;
// wParam of kPosition: the position in ms, or the track's length in s.
constexpr WPARAM kPositionMs = 0;
constexpr WPARAM kLengthS = 1;
}  // namespace PlayerMessage

constexpr int32_t kMaxPlayerVolume = 255;

// A host command (WM_COMMAND with command in wParam, argument in lParam).
void SendHostCommand(HWND player, WPARAM command, LPARAM argument = 0);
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
