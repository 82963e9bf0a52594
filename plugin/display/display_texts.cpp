// Composing the display's texts.
#include "plugin/display/display_texts.h"

#include "irremote/map/button_functions.h"
#include "irremote/remote_key_codes.h"
#include "plugin/host_contract.h"
#include "plugin/player/player_queries.h"
#include "plugin/utf8_text.h"

// Builds the wording of the display's messages from values its callers pass in, keeping no state.
// Most functions return plain text; the volume and mute ones return a whole message, because they
// also set the bar. Times share one formatter, and the info text reuses the volume wording, so the
// same value reads alike wherever it is shown.
const wchar_t* const kNoAnswerText = L"The player did not answer";
const wchar_t* const kEmptyListText = L"The list is empty";
const wchar_t* const kPlayingText = L"Playing";
const wchar_t* const kPausedText = L"Paused";
const wchar_t* const kStoppedText = L"Stopped";

namespace {

constexpr const wchar_t* kSeparator = L" \u00B7 ";

std::wstring TwoDigits(int32_t value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); }

// "4:05", "1:02:03".
std::wstring Duration(int32_t totalS) {
  const int32_t hours = totalS / 3600;
  // 3723 seconds are 62 whole minutes, of which 2 remain beyond the hour: "1:02:03".
  const int32_t minutes = totalS / 60 % 60;
  const std::wstring seconds = L":" + TwoDigits(totalS % 60);
  if (hours == 0) return std::to_wstring(minutes) + seconds;
  return std::to_wstring(hours) + L":" + TwoDigits(minutes) + seconds;
}

}  // namespace

std::wstring EntryText(const std::wstring& verb, int32_t entry, const std::wstring& title) {
  std::wstring text = verb + kSeparator + std::to_wstring(entry);
  if (!title.empty()) text += L". " + title;
  return text;
}

int32_t VolumePercent(int32_t volume) {
  // Adding half the maximum before dividing rounds to nearest: with 255, volume 158 gives 15927 /
  // 255 = 62, where plain division would give 61.
  return (volume * 100 + kMaxPlayerVolume / 2) / kMaxPlayerVolume;
}

OnScreenMessage VolumeMessage(int32_t volume) {
  const int32_t percent = VolumePercent(volume);
  return {L"Volume " + std::to_wstring(percent) + L" %", percent};
}

// The fill is 0 rather than -1, since a negative one would remove the bar.
OnScreenMessage MuteMessage() { return {ShownWords(REMOTE_KEY_MUTE), 0}; }

std::wstring ShownWords(uint16_t keyCode) {
  const ButtonFunction* function = ButtonFunctionOfKey(keyCode);
  // A key without a function and a function without shown words both give an empty text.
  return function != nullptr && function->shown != nullptr ? WideFromUtf8(function->shown) : L"";
}

std::wstring PositionText(int32_t positionMs, int32_t lengthS) {
  // Part seconds are dropped, so 83999 ms reads "1:23". A length of 0 or less counts as unknown.
  const std::wstring position = Duration(positionMs / 1000);
  return lengthS > 0 ? position + L" / " + Duration(lengthS) : position;
}

std::wstring StateText(LRESULT state) {
  if (state == kPlayerPlaying) return kPlayingText;
  if (state == kPlayerPaused) return kPausedText;
  // Any state other than playing or paused reads as stopped.
  return kStoppedText;
}

std::wstring TypingText(uint32_t number) { return L"Track " + std::to_wstring(number) + L"_"; }

std::wstring NoTrackText(uint32_t number, int32_t listLength) {
  return L"No track " + std::to_wstring(number) + L" (" + std::to_wstring(listLength) +
         L" in the list)";
}

std::wstring SwitchText(const std::wstring& name, bool on) {
  return name + (on ? L" on" : L" off");
}

std::wstring SeekSwitchText(bool seekMode) {
  return seekMode ? L"Volume buttons seek" : L"Volume buttons set the volume";
}

std::wstring CommandText(uint32_t command) { return L"Command " + std::to_wstring(command); }

std::wstring InfoText(int32_t entry, const std::wstring& title, const std::wstring& state,
                      const std::wstring& position, int32_t volume) {
  std::wstring second = state;
  if (!position.empty()) second += kSeparator + position;
  // Volume 0 is still shown; only a negative one is left out. Just the words are taken, so the
  // bar's fill is dropped here.
  if (volume >= 0) second += kSeparator + VolumeMessage(volume).text;
  std::wstring first = std::to_wstring(entry);
  if (!title.empty()) first += L". " + title;
  // This break is where FirstLineOf and SecondLineOf split the text for drawing.
  return first + L"\n" + second;
}
