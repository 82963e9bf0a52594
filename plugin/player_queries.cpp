// The player's messages, sent with the functions of the host window's character set.
#include "plugin/player_queries.h"

#include "plugin/host_contract.h"
#include "plugin/host_window_subclass.h"

namespace {

namespace Message {
// These numbers go into lParam of kHostQueryMessage; they are not window messages themselves.
constexpr LPARAM kVersion = 0;
constexpr LPARAM kStartPlay = 102;
// One number serves two questions, which wParam tells apart: kPositionMs or kLengthS.
constexpr LPARAM kPosition = 105;
constexpr LPARAM kJumpToMs = 106;
constexpr LPARAM kSetListPosition = 121;
// This both asks and sets, depending on wParam, whereas the shuffle and repeat switches have
// separate numbers for the two.
constexpr LPARAM kVolume = 122;
constexpr LPARAM kListLength = 124;
constexpr LPARAM kListPosition = 125;
constexpr LPARAM kTitle = 213;
constexpr LPARAM kShuffle = 250;
constexpr LPARAM kRepeat = 251;
constexpr LPARAM kSetShuffle = 252;
constexpr LPARAM kSetRepeat = 253;
}  // namespace Message

// wParam of the volume message that asks instead of setting.
constexpr int32_t kVolumeQuery = -666;
constexpr WPARAM kPositionMs = 0;
// The length comes in seconds but the position in milliseconds, so a comparison has to multiply
// the length by 1000.
constexpr WPARAM kLengthS = 1;

LRESULT Ask(HWND player, LPARAM message, WPARAM wParam = 0) {
  // wParam is handed on before the message number, the reverse of this function's parameter order.
  return SendToHostWindow(player, kHostQueryMessage, wParam, message);
}

// The player's 32-bit answers, sign included (-1 while stopped).
int32_t AskNumber(HWND player, LPARAM message, WPARAM wParam = 0) {
  // Keeping the low 32 bits makes an answer of 0xFFFFFFFF read as -1 even where LRESULT has 64
  // bits.
  return static_cast<int32_t>(Ask(player, message, wParam));
}

}  // namespace

// The answer 0 is what DefWindowProc gives for a message that the window does not handle.
bool PlayerAnswers(HWND player) { return Ask(player, Message::kVersion) != 0; }

LRESULT PlayerState(HWND player) { return Ask(player, kStatusQuery); }

int32_t PlayerVolume(HWND player) {
  const int32_t volume =
      AskNumber(player, Message::kVolume, static_cast<WPARAM>(static_cast<LONG_PTR>(kVolumeQuery)));
  // Any answer outside the range becomes -1, so callers need to test only for a negative volume.
  return volume >= 0 && volume <= kMaxPlayerVolume ? volume : -1;
}

void SetPlayerVolume(HWND player, int32_t volume) {
  // The value must lie in 0 to 255, for nothing checks it here and -666 would be taken as a
  // question.
  Ask(player, Message::kVolume, static_cast<WPARAM>(volume));
}

int32_t TrackPositionMs(HWND player) { return AskNumber(player, Message::kPosition, kPositionMs); }

int32_t TrackLengthS(HWND player) { return AskNumber(player, Message::kPosition, kLengthS); }

void JumpInTrack(HWND player, int32_t ms) {
  // The player's answer is dropped; a caller that wants the outcome asks for the position
  // afterwards.
  Ask(player, Message::kJumpToMs, static_cast<WPARAM>(ms));
}

int32_t ListLength(HWND player) { return AskNumber(player, Message::kListLength); }

int32_t ListPosition(HWND player) { return AskNumber(player, Message::kListPosition); }

void SetListPosition(HWND player, int32_t entry) {
  // Entries count from 0, so the number shown as 3 is passed as 2.
  Ask(player, Message::kSetListPosition, static_cast<WPARAM>(entry));
}

void StartPlay(HWND player) { Ask(player, Message::kStartPlay); }

std::wstring EntryTitle(HWND player, int32_t entry) {
  const auto* title =
      reinterpret_cast<const wchar_t*>(Ask(player, Message::kTitle, static_cast<WPARAM>(entry)));
  // A null answer must be caught before the string is built from it. Otherwise the text is copied
  // at once, so the result does not depend on how long the player keeps its buffer.
  return title != nullptr ? std::wstring(title) : std::wstring();
}

bool SwitchOn(HWND player, PlayerSwitch which) {
  // Any nonzero answer counts as on.
  return Ask(player, which == PlayerSwitch::kShuffle ? Message::kShuffle : Message::kRepeat) != 0;
}

void SetSwitch(HWND player, PlayerSwitch which, bool on) {
  // This sets the given state rather than toggling, so sending it twice does no harm.
  Ask(player, which == PlayerSwitch::kShuffle ? Message::kSetShuffle : Message::kSetRepeat,
      on ? 1 : 0);
}
