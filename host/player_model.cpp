// The player model: its state, the commands and messages that change it, the queries it
// answers, and a line for each change.
#include "host/player_model.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "host/event_log.h"
#include "plugin/host_contract.h"
#include "plugin/player/player_queries.h"

namespace {

// Keeps one simulated player in the static player object and lets commands and player messages act
// on it. FollowPlayerCommand and AnswerPlayerMessage both copy the state first, let ApplyCommand
// or Answer change it, and pass the copy to WriteChanges, which logs the fields that differ. No
// clock runs here: the position moves only through seeks, jumps and resets, so a playing track
// never advances or ends by itself. The helpers keep entry inside the track list and volume within
// 0 to 255, and the lookups in kTracks depend on the former.
struct Track {
  const wchar_t* title;  // static: the pointer that message 213 answers stays valid
  int32_t lengthS;
};

// Polish, Japanese and emoji titles (one outside the Basic Multilingual Plane), so that the
// display's texts are tried in several scripts.
constexpr Track kTracks[] = {
    {L"Morning Light", 245}, {L"Łódź nocą", 198},
    {L"東京の夜", 312},      {L"Sunrise \U0001F305 Drive", 187},
    {L"Blue Hour", 221},     {L"Café Élan", 176},
    {L"Night Train", 264},   {L"Żółta łódka", 203},
    {L"さくら通り", 158},    {L"Rain \U0001F327 on Glass", 233},
    {L"Slow Harbour", 290},  {L"Last Call", 205},
};
constexpr int32_t kTrackCount = static_cast<int32_t>(std::size(kTracks));

// The commands' volume step and seek step.
constexpr int32_t kVolumeStep = 4;
constexpr int32_t kSeekStepMs = 5000;
constexpr int32_t kMaxVolume = 255;
// What the version query answers (5.666).
constexpr LRESULT kPlayerVersion = 0x5666;

struct Player {
  LRESULT state = kPlayerStopped;
  int32_t volume = 200;
  int32_t entry = 0;  // 0-based
  int32_t trackMs = 0;
  bool shuffle = false;
  bool repeat = false;
  bool stopAfterCurrent = false;
};

Player player;
// Set by SilencePlayer and not reset here. It mutes the messages only; commands still change the
// model and write their lines.
bool silent = false;

const char* StateName(LRESULT state) {
  if (state == kPlayerPlaying) return "playing";
  if (state == kPlayerPaused) return "paused";
  return "stopped";
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// One line for each field that differs from before.
void WriteChanges(const Player& before) {
  // Compares values, not actions: Play on a playing track at position 0 changes nothing and writes
  // no line.
  if (player.state != before.state)
    WriteEvent(std::string("player state ") + StateName(player.state));
  if (player.volume != before.volume) WriteEvent("player volume " + std::to_string(player.volume));
  if (player.entry != before.entry) WriteEvent("player track " + std::to_string(player.entry + 1));
  if (player.trackMs != before.trackMs) {
    WriteEvent("player position " + std::to_string(player.trackMs));
  }
  if (player.shuffle != before.shuffle)
    WriteEvent(std::string("player shuffle ") + OnOff(player.shuffle));
  if (player.repeat != before.repeat)
    WriteEvent(std::string("player repeat ") + OnOff(player.repeat));
  if (player.stopAfterCurrent != before.stopAfterCurrent) {
    WriteEvent(std::string("player stop-after-current ") + OnOff(player.stopAfterCurrent));
  }
}

// Lengths are kept in seconds, positions in milliseconds: 245 s gives 245000.
int32_t TrackLengthMs() { return kTracks[player.entry].lengthS * 1000; }

// The state stays as it is, so a playing player goes on playing at the new track's start.
void GoToEntry(int32_t entry) {
  player.entry = entry;
  player.trackMs = 0;
}

// Next and previous go round the list, as the player's buttons do.
void StepEntry(int32_t step) { GoToEntry((player.entry + step + kTrackCount) % kTrackCount); }

// Also restarts a paused track from 0; only TogglePause resumes where it stopped.
void Play() {
  player.state = kPlayerPlaying;
  player.trackMs = 0;
}

void Stop() {
  player.state = kPlayerStopped;
  player.trackMs = 0;
}

void TogglePause() {
  if (player.state == kPlayerStopped) return;
  player.state = player.state == kPlayerPlaying ? kPlayerPaused : kPlayerPlaying;
}

// At the ends the step is cut: 254 + 4 gives 255, and a further step up changes nothing.
void MoveVolume(int32_t step) { player.volume = std::clamp(player.volume + step, 0, kMaxVolume); }

void MoveInTrack(int32_t stepMs) {
  if (player.state == kPlayerStopped) return;
  // A seek stays within the track: rewinding from 3000 ms gives 0, and going forward past the end
  // stops at the length instead of moving to the next track.
  player.trackMs = std::clamp(player.trackMs + stepMs, 0, TrackLengthMs());
}

void ApplyCommand(WPARAM command) {
  switch (command) {
    case HostCommand::kPreviousTrack:
      // From entry 0 this is (0 - 1 + 12) % 12 = 11, the last track; without the added count the
      // remainder would be -1.
      return StepEntry(-1);
    case HostCommand::kNextTrack:
      return StepEntry(1);
    case HostCommand::kPlay:
      return Play();
    case HostCommand::kPause:
      return TogglePause();
    case HostCommand::kStop:
    case HostCommand::kFadeStop:
      return Stop();
    case HostCommand::kVolumeUp:
      return MoveVolume(kVolumeStep);
    case HostCommand::kVolumeDown:
      return MoveVolume(-kVolumeStep);
    case HostCommand::kForward:
      return MoveInTrack(kSeekStepMs);
    case HostCommand::kRewind:
      return MoveInTrack(-kSeekStepMs);
    case HostCommand::kStopAfterCurrent:
      player.stopAfterCurrent = !player.stopAfterCurrent;
      return;
    case HostCommand::kStartOfList:
      return GoToEntry(0);
    case HostCommand::kEndOfList:
      return GoToEntry(kTrackCount - 1);
    default:
      return;
  }
}

// -1 while stopped; 1 past the end of the track (the real player would end it), else 0.
LRESULT JumpTo(WPARAM ms) {
  if (player.state == kPlayerStopped) return -1;
  // Compared unsigned and before the narrowing cast, so a negative value arrives as a huge one and
  // is answered with 1. A jump to exactly the length is accepted.
  if (ms > static_cast<WPARAM>(TrackLengthMs())) return 1;
  player.trackMs = static_cast<int32_t>(ms);
  return 0;
}

LRESULT Position(WPARAM which) {
  if (player.state == kPlayerStopped) return -1;
  // 0 asks for the position in milliseconds, any other value for the length in seconds.
  return which == 0 ? player.trackMs : kTracks[player.entry].lengthS;
}

LRESULT Volume(WPARAM wParam) {
  const auto value = static_cast<int32_t>(wParam);
  // Tested before the clamp, because the query shares its message with the setting and would
  // otherwise be taken as a volume to set.
  if (value == PlayerMessage::kVolumeQuery) return player.volume;
  player.volume = std::clamp(value, 0, kMaxVolume);
  return 0;
}

LRESULT SetListPosition(WPARAM entry) {
  // An entry outside the list, a negative one included, is ignored, though the answer is 0 either
  // way.
  if (entry < static_cast<WPARAM>(kTrackCount)) GoToEntry(static_cast<int32_t>(entry));
  return 0;
}

LRESULT Title(WPARAM entry) {
  if (entry >= static_cast<WPARAM>(kTrackCount)) return 0;
  return reinterpret_cast<LRESULT>(kTracks[entry].title);
}

LRESULT SetSwitch(bool& option, WPARAM wParam) {
  option = wParam != 0;
  return 0;
}

bool Answer(WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  switch (lParam) {
    case PlayerMessage::kVersion:
      answer = kPlayerVersion;
      return true;
    case PlayerMessage::kStartPlay:
      Play();
      answer = 0;
      return true;
    case kStatusQuery:
      answer = player.state;
      return true;
    case PlayerMessage::kPosition:
      answer = Position(wParam);
      return true;
    case PlayerMessage::kJumpToMs:
      answer = JumpTo(wParam);
      return true;
    case PlayerMessage::kSetListPosition:
      answer = SetListPosition(wParam);
      return true;
    case PlayerMessage::kVolume:
      answer = Volume(wParam);
      return true;
    case PlayerMessage::kListLength:
      answer = kTrackCount;
      return true;
    case PlayerMessage::kListPosition:
      answer = player.entry;
      return true;
    case PlayerMessage::kTitle:
      answer = Title(wParam);
      return true;
    case PlayerMessage::kShuffle:
      answer = player.shuffle ? 1 : 0;
      return true;
    case PlayerMessage::kRepeat:
      answer = player.repeat ? 1 : 0;
      return true;
    case PlayerMessage::kSetShuffle:
      answer = SetSwitch(player.shuffle, wParam);
      return true;
    case PlayerMessage::kSetRepeat:
      answer = SetSwitch(player.repeat, wParam);
      return true;
    default:
      return false;
  }
}

}  // namespace

void SilencePlayer() { silent = true; }

bool AnswerPlayerMessage(WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  // Returns before the model is touched, so a silent player also ignores the messages that would
  // set something.
  if (silent) return false;
  const Player before = player;
  const bool answered = Answer(wParam, lParam, answer);
  WriteChanges(before);
  return answered;
}

void FollowPlayerCommand(WPARAM command) {
  const Player before = player;
  ApplyCommand(command);
  WriteChanges(before);
}
