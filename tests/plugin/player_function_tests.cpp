// The remote's functions against the test host's player model: for each press, the changes of
// the player's state (the host's "player ..." lines) and what the display showed (its
// osd "TEXT" lines). The model starts stopped at entry 1 of 12, volume 200, shuffle and repeat
// off; its commands move the volume by 4 of 255 and seek by 5 s.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "irremote/remote_key_codes.h"
#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

// A list of steps becomes one key script, the host runs it in a single session, and the output is
// cut at each "key" line so that result number i belongs to step number i. ExpectSteps then
// compares the player changes and display texts pair by pair. Because the player model lives
// through the whole list, each step starts from the state its predecessors left; adding, removing
// or moving a step can change what later ones must expect.
constexpr uint32_t kPollMs = 33;
// A script entry that reads no key for this long: longer than the 1.5 s after which a typed
// number is taken, with room for a loaded machine's late tick.
constexpr uint32_t kTypingPauseMs = 1800;

// One press (or, with code 0, a tick without one) and what must follow it.
struct Step {
  // Only labels the failure message; it has no effect on the run.
  const char* what;
  uint32_t code;
  uint32_t argument;
  std::vector<std::string> player;  // "player ..." lines, "window ..." lines
  std::vector<std::string> shown;   // the display's texts, in order
  // Zero adds no wait before the key. Rewind uses 150 to count as a fresh seek, and the typing
  // steps use kTypingPauseMs.
  uint32_t pauseMs = 0;             // before the key is read
};

// What followed one key read of the stand-in library.
struct StepResult {
  // Player and window lines share this list, so their order among themselves is checked. Display
  // texts are kept apart, so their order relative to player changes is not.
  std::vector<std::string> player;
  std::vector<std::string> shown;
};

bool LineStartsWith(const std::string& text, const char* prefix) {
  // Searching backward from position 0 can match only at the start, so the rest of the line is
  // never scanned.
  return text.rfind(prefix, 0) == 0;
}

// The TEXT of an `osd "TEXT" window ...` line.
std::string ShownText(const std::string& line) {
  // The text begins after the five characters of osd, a space and a quote. In a line that starts
  // with osd "Mute" window, the marker is found at 9 and substr(5, 4) gives Mute. A line without
  // the marker is returned whole, so the mismatch shows up in the failure message.
  const size_t end = line.find("\" window ");
  return end == std::string::npos ? line : line.substr(5, end - 5);
}

std::vector<StepResult> StepResults(const std::vector<std::string>& lines) {
  std::vector<StepResult> results;
  for (const std::string& line : lines) {
    unsigned long code = 0;
    if (std::sscanf(line.c_str(), "key %lu", &code) == 1) {
      // Each key line opens a new result, also for code 0, which is how a step without a press
      // gets its own entry.
      results.emplace_back();
    } else if (results.empty()) {
      // Lines before the first key belong to startup and to no step, such as the "window
      // minimized" line of a player started minimized.
      continue;
    } else if (LineStartsWith(line, "player ") || LineStartsWith(line, "window ")) {
      results.back().player.push_back(line);
    } else if (LineStartsWith(line, "osd \"")) {
      results.back().shown.push_back(ShownText(line));
    }
  }
  return results;
}

HostRun RunSteps(const TestDirectory& directory, const std::vector<Step>& steps,
                 const std::vector<std::string>& options = {}) {
  std::vector<ScriptedKey> keys;
  // The base covers startup and the end of the run; each step adds its pause and two poll periods.
  // The eleven steps of the typed-digits test, two of them with a pause of 1800 ms, give 2500 + 11
  // * 66 + 3600 = 6826 ms.
  uint32_t runMs = 2500;
  for (const Step& step : steps) {
    keys.push_back({REMOTE_KEY_RESULT(step.code, step.argument), step.pauseMs});
    runMs += step.pauseMs + 2 * kPollMs;
  }
  std::vector<std::string> arguments = {"--plugin", BinaryFile("gen_zedo_test.dll"),
                                        "--temp",   directory.path(),
                                        "--run-ms", std::to_string(runMs)};
  // Options follow the fixed arguments and change how the host's player behaves, for example by
  // making it silent.
  arguments.insert(arguments.end(), options.begin(), options.end());
  return RunHost(arguments, {{"ZEDO_FAKE_KEYS", KeyScript(keys)}});
}

void ExpectSteps(const std::vector<Step>& steps, const std::vector<std::string>& options = {}) {
  TestDirectory directory;
  const HostRun run = RunSteps(directory, steps, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<StepResult> results = StepResults(run.lines);
  // The loop below indexes both lists by step, so their sizes must agree first. This also catches
  // a run that ended before the script did.
  ASSERT_EQ(results.size(), steps.size()) << "not every scripted key was read";
  for (size_t index = 0; index < steps.size(); ++index) {
    EXPECT_EQ(results[index].player, steps[index].player) << steps[index].what;
    EXPECT_EQ(results[index].shown, steps[index].shown) << steps[index].what;
  }
}

// The level is on the player's scale of 0 to 255, while the display rounds to percent: 62 % is
// sent as 158, and level 4 is shown as 2 %.
std::vector<std::string> Volume(int volume) { return {"player volume " + std::to_string(volume)}; }

std::vector<std::string> Position(int ms) { return {"player position " + std::to_string(ms)}; }

// Numbers count from 1, as the display shows them.
std::vector<std::string> Track(int track) { return {"player track " + std::to_string(track)}; }

// Every function in turn, each from the state the previous ones left.
TEST(PlayerFunctionTest, EachFunctionChangesThePlayerAndShowsWhatItDid) {
  // An empty player list means that nothing changed, as when the volume is already 255. Five
  // percent up from 204 adds 12.75, rounded to 13, giving 217. Changing the volume while muted
  // discards the remembered 158: volume up goes from 0 to 4, and the next pair of mutes restores
  // 4. Rewind starts at 10000 ms and can report only 5000 and 0, since a further rewind at the
  // start changes nothing. Track numbers outside 1 to 12 are refused with a message, while next
  // and previous stop at the ends.
  ExpectSteps({
      {"play", REMOTE_KEY_PLAY, 0, {"player state playing"}, {"Play · 1. Morning Light"}},
      {"volume up", REMOTE_KEY_VOLUME_UP, 0, Volume(204), {"Volume 80 %"}},
      {"volume up 5 %", REMOTE_KEY_VOLUME_UP_BY, 5, Volume(217), {"Volume 85 %"}},
      {"volume down 100 % stops at 0", REMOTE_KEY_VOLUME_DOWN_BY, 100, Volume(0), {"Volume 0 %"}},
      {"volume 62 %", REMOTE_KEY_VOLUME_SET, 62, Volume(158), {"Volume 62 %"}},
      {"volume 250 % is 100 %", REMOTE_KEY_VOLUME_SET, 250, Volume(255), {"Volume 100 %"}},
      {"volume up 10 % stops at 255", REMOTE_KEY_VOLUME_UP_BY, 10, {}, {"Volume 100 %"}},
      {"volume 62 % again", REMOTE_KEY_VOLUME_SET, 62, Volume(158), {"Volume 62 %"}},
      {"mute", REMOTE_KEY_MUTE, 0, Volume(0), {"Mute"}},
      {"mute again restores", REMOTE_KEY_MUTE, 0, Volume(158), {"Volume 62 %"}},
      {"mute", REMOTE_KEY_MUTE, 0, Volume(0), {"Mute"}},
      {"volume up while muted", REMOTE_KEY_VOLUME_UP, 0, Volume(4), {"Volume 2 %"}},
      {"mute after a change mutes", REMOTE_KEY_MUTE, 0, Volume(0), {"Mute"}},
      {"mute restores the changed level", REMOTE_KEY_MUTE, 0, Volume(4), {"Volume 2 %"}},
      {"seek +60 s", REMOTE_KEY_SEEK_FORWARD_BY, 60, Position(60000), {"1:00 / 4:05"}},
      {"seek past the end", REMOTE_KEY_SEEK_FORWARD_BY, 600, Position(245000), {"4:05 / 4:05"}},
      {"seek before the start", REMOTE_KEY_SEEK_BACKWARD_BY, 1000, Position(0), {"0:00 / 4:05"}},
      {"forward",
       REMOTE_KEY_FORWARD,
       0,
       {"player position 5000", "player position 10000"},
       {"0:10 / 4:05"}},
      {"rewind",
       REMOTE_KEY_REWIND,
       0,
       {"player position 5000", "player position 0"},
       {"0:00 / 4:05"},
       150},
      {"next", REMOTE_KEY_NEXT, 0, Track(2), {"Next · 2. Łódź nocą"}},
      {"next 5", REMOTE_KEY_NEXT_BY, 5, Track(7), {"Next · 7. Night Train"}},
      {"next 100 stops at the last", REMOTE_KEY_NEXT_BY, 100, Track(12), {"Next · 12. Last Call"}},
      {"previous 3", REMOTE_KEY_PREVIOUS_BY, 3, Track(9), {"Previous · 9. さくら通り"}},
      {"previous", REMOTE_KEY_PREVIOUS, 0, Track(8), {"Previous · 8. Żółta łódka"}},
      {"previous 100 stops at the first",
       REMOTE_KEY_PREVIOUS_BY,
       100,
       Track(1),
       {"Previous · 1. Morning Light"}},
      {"track 3", REMOTE_KEY_TRACK, 3, Track(3), {"Play · 3. 東京の夜"}},
      {"track past the end", REMOTE_KEY_TRACK, 57, {}, {"No track 57 (12 in the list)"}},
      {"track 4", REMOTE_KEY_TRACK, 4, Track(4), {"Play · 4. Sunrise 🌅 Drive"}},
      {"track 0", REMOTE_KEY_TRACK, 0, {}, {"No track 0 (12 in the list)"}},
      {"shuffle", REMOTE_KEY_SHUFFLE, 0, {"player shuffle on"}, {"Shuffle on"}},
      {"repeat", REMOTE_KEY_REPEAT, 0, {"player repeat on"}, {"Repeat on"}},
      {"shuffle again", REMOTE_KEY_SHUFFLE, 0, {"player shuffle off"}, {"Shuffle off"}},
      {"info changes nothing",
       REMOTE_KEY_INFO,
       0,
       {},
       {"4. Sunrise 🌅 Drive | Playing · 0:00 / 3:07 · Volume 2 %"}},
      {"pause", REMOTE_KEY_PAUSE, 0, {"player state paused"}, {"Paused"}},
      {"play-pause resumes",
       REMOTE_KEY_PLAY_PAUSE,
       0,
       {"player state playing"},
       {"Play · 4. Sunrise 🌅 Drive"}},
      {"stop after current",
       REMOTE_KEY_STOP_AFTER_CURRENT,
       0,
       {"player stop-after-current on"},
       {"Stop after this track"}},
      {"end of list", REMOTE_KEY_END_OF_LIST, 0, Track(12), {"End of the list · 12. Last Call"}},
      {"start of list",
       REMOTE_KEY_START_OF_LIST,
       0,
       Track(1),
       {"Start of the list · 1. Morning Light"}},
      {"command 40157",
       REMOTE_KEY_COMMAND,
       40157,
       {"player stop-after-current off"},
       {"Command 40157"}},
      {"command below 40000 sends nothing", REMOTE_KEY_COMMAND, 39999, {}, {}},
      {"fade-stop", REMOTE_KEY_FADE_STOP, 0, {"player state stopped"}, {"Fade out and stop"}},
      {"seek while stopped", REMOTE_KEY_SEEK_FORWARD_BY, 10, {}, {"Stopped"}},
      {"info while stopped", REMOTE_KEY_INFO, 0, {}, {"1. Morning Light | Stopped · Volume 2 %"}},
      {"OK without a number flips the switch", REMOTE_KEY_OK, 0, {}, {"Volume buttons seek"}},
      {"volume up seeks, stopped", REMOTE_KEY_VOLUME_UP, 0, {}, {"Stopped"}},
      {"OK flips it back", REMOTE_KEY_OK, 0, {}, {"Volume buttons set the volume"}},
      {"visualization", REMOTE_KEY_MENU, 0, {}, {"Visualization"}},
  });
}

// Digits typed, a pause, more digits; and digits ended by OK, which then leaves the switch as
// it was.
TEST(PlayerFunctionTest, TypedDigitsPlayTheirTrackAfterAPauseOrOnOk) {
  // Digits join into one number, so 1 and then 2 give 12. The first number starts a stopped player
  // and reports both track and state; later ones find it playing and report only the track. The
  // last step proves that an OK ending a number did not flip the switch: volume up still moves the
  // level from 200 to 204 instead of seeking.
  ExpectSteps({
      {"digit 1", REMOTE_KEY_DIGIT, 1, {}, {"Track 1_"}},
      {"digit 2", REMOTE_KEY_DIGIT, 2, {}, {"Track 12_"}},
      {"no key for 1.8 s, then the number plays",
       0,
       0,
       {"player track 12", "player state playing"},
       {"Play · 12. Last Call"},
       kTypingPauseMs},
      {"digit 5", REMOTE_KEY_DIGIT, 5, {}, {"Track 5_"}},
      {"no key for 1.8 s, then 5 plays", 0, 0, Track(5), {"Play · 5. Blue Hour"}, kTypingPauseMs},
      {"digit 7", REMOTE_KEY_DIGIT, 7, {}, {"Track 7_"}},
      {"OK plays it at once", REMOTE_KEY_OK, 0, Track(7), {"Play · 7. Night Train"}},
      {"digit 5 again", REMOTE_KEY_DIGIT, 5, {}, {"Track 5_"}},
      {"digit 7 again", REMOTE_KEY_DIGIT, 7, {}, {"Track 57_"}},
      {"OK: no track 57", REMOTE_KEY_OK, 0, {}, {"No track 57 (12 in the list)"}},
      {"the volume buttons still set the volume",
       REMOTE_KEY_VOLUME_UP,
       0,
       Volume(204),
       {"Volume 80 %"}},
  });
}

// A player that answers none of its messages: the functions that need an answer do nothing and
// say so; the commands still act and show their own name.
TEST(PlayerFunctionTest, APlayerThatDoesNotAnswerGetsNothingButTheMessage) {
  const std::string noAnswer = "The player did not answer";
  const std::vector<std::string> commandSent = {"Command 40157"};
  // Sent after each function that needs an answer. Its state change shows that commands still
  // reach the player and that the function before it sent no such change. The player line is
  // filled in below, since it differs each time.
  const Step toggle = {"command 40157", REMOTE_KEY_COMMAND, 40157, {}, commandSent};
  std::vector<Step> steps;
  const std::vector<std::pair<const char*, uint32_t>> needAnswers = {
      {"volume up 5", REMOTE_KEY_VOLUME_UP_BY},
      {"volume 50", REMOTE_KEY_VOLUME_SET},
      {"mute", REMOTE_KEY_MUTE},
      {"seek +10", REMOTE_KEY_SEEK_FORWARD_BY},
      {"next 2", REMOTE_KEY_NEXT_BY},
      {"track 3", REMOTE_KEY_TRACK},
      {"shuffle", REMOTE_KEY_SHUFFLE},
      {"repeat", REMOTE_KEY_REPEAT},
      {"info", REMOTE_KEY_INFO},
  };
  // Follows the host's own setting, which starts off and is flipped by every command 40157, so the
  // expected lines alternate between on and off.
  bool stopAfterCurrent = false;
  for (const auto& [what, code] : needAnswers) {
    // Every function gets the same argument 3; without an answer from the player the amount makes
    // no difference.
    steps.push_back({what, code, 3, {}, {noAnswer}});
    stopAfterCurrent = !stopAfterCurrent;
    Step command = toggle;
    command.player = {std::string("player stop-after-current ") +
                      (stopAfterCurrent ? "on" : "off")};
    steps.push_back(command);
  }
  // Collecting digits needs nothing from the player, so the number is still shown. Playing it does
  // need an answer, so the OK in the next step reports the failure.
  steps.push_back({"digit 3", REMOTE_KEY_DIGIT, 3, {}, {"Track 3_"}});
  steps.push_back({"OK ends it", REMOTE_KEY_OK, 0, {}, {noAnswer}});
  // Without an answer there is no title or level to show, so the display falls back to the plain
  // names "Play" and "Volume up", although the player does change.
  steps.push_back({"play", REMOTE_KEY_PLAY, 0, {"player state playing"}, {"Play"}});
  steps.push_back({"volume up", REMOTE_KEY_VOLUME_UP, 0, Volume(204), {"Volume up"}});
  ExpectSteps(steps, {"--player-silent"});
}

// show-player restores the minimized player window and brings it to the front.
TEST(PlayerFunctionTest, ShowPlayerRestoresAMinimizedPlayer) {
  TestDirectory directory;
  // Calls RunSteps directly because the checks below need the raw lines as well as the results per
  // step.
  const HostRun run = RunSteps(directory, {{"show player", REMOTE_KEY_SHOW_PLAYER, 0, {}, {}}},
                               {"--player-minimized"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> window = LinesStartingWith(run.lines, "window ");
  // The whole log also contains the line from startup; the result of the step holds only "window
  // restored", which ties the restoring to the key.
  EXPECT_EQ(window, (std::vector<std::string>{"window minimized", "window restored"}));
  const std::vector<StepResult> results = StepResults(run.lines);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].player, std::vector<std::string>{"window restored"});
  EXPECT_EQ(results[0].shown, std::vector<std::string>{"Player"});
  const std::vector<std::string> shown = LinesStartingWith(run.lines, "osd \"Player\"");
  // Exactly one such line must exist before its first entry is read for the window left in front.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("foreground-after host"), std::string::npos) << shown[0];
}

}  // namespace
