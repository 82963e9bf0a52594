#pragma once
// The texts that the on-screen display shows after a press, composed from what the player
// answered. Pure functions: no message is sent here.

#include <windows.h>

#include <cstdint>
#include <string>

#include "plugin/display/on_screen_display.h"

// "Play · 3. Title"; "Play · 3" without a title. entry is 1-based.
std::wstring EntryText(const std::wstring& verb, int32_t entry, const std::wstring& title);
// "Volume 62 %" with a bar of 62; volume 0 to 255.
OnScreenMessage VolumeMessage(int32_t volume);
// What the display shows for a press of the function of keyCode when the player gives nothing
// better ("Rewind", the verb before the entry: "Next"), from the function table; empty for a
// function whose text is composed from the player's answer alone, or for no function.
std::wstring ShownWords(uint16_t keyCode);
// "Mute" with an empty bar.
OnScreenMessage MuteMessage();
// volume 0 to 255 as a percentage, rounded.
int32_t VolumePercent(int32_t volume);
// "1:23 / 4:05" ("1:02:03" from an hour on); the length is left out when it is not known.
std::wstring PositionText(int32_t positionMs, int32_t lengthS);
// "Track 12_" while a number is typed.
std::wstring TypingText(uint32_t number);
// "No track 57 (12 in the list)".
std::wstring NoTrackText(uint32_t number, int32_t listLength);
// "Shuffle on", "Repeat off".
std::wstring SwitchText(const std::wstring& name, bool on);
// What OK's switch makes of the volume buttons.
std::wstring SeekSwitchText(bool seekMode);
// "Command 40001".
std::wstring CommandText(uint32_t command);
// Two lines: "3. Title", then "Playing · 1:23 / 4:05 · Volume 62 %" (the position left out
// while stopped, the volume when it is -1).
std::wstring InfoText(int32_t entry, const std::wstring& title, const std::wstring& state,
                      const std::wstring& position, int32_t volume);

// "Playing", "Paused" or "Stopped" for a PlayerState.
std::wstring StateText(LRESULT state);

// A player that answers none of the messages a function needs.
extern const wchar_t* const kNoAnswerText;
// A player whose list is empty.
extern const wchar_t* const kEmptyListText;
extern const wchar_t* const kPlayingText;
extern const wchar_t* const kPausedText;
extern const wchar_t* const kStoppedText;
