// The display's texts and the typed track number, at the edges that the runs through the host
// do not reach: hours, unknown lengths, rounding, the digit limit and the tick count's wrap.
#include <gtest/gtest.h>

#include "irremote/remote_key_codes.h"
#include "plugin/display/display_texts.h"
#include "plugin/player/typed_track_number.h"

namespace {

// The two times come in different units: the position in milliseconds, the length in seconds.
struct PositionCase {
  int32_t positionMs;
  int32_t lengthS;
  const wchar_t* text;
};

TEST(DisplayTextTest, PositionsInMinutesOrHoursWithTheLengthWhenKnown) {
  // 83000 ms is 83 s, so 1:23, and 245 s is 4:05. Part seconds are cut off, not rounded: 999 ms
  // still reads 0:00. Each side takes the hours form on its own, as 10:00 / 1:00:00 shows, and a
  // length of 0 or -1 drops the slash along with the length.
  const PositionCase cases[] = {
      {83000, 245, L"1:23 / 4:05"},
      {999, 59, L"0:00 / 0:59"},
      {3723000, 4000, L"1:02:03 / 1:06:40"},
      {5000, 0, L"0:05"},
      {5000, -1, L"0:05"},
      {600000, 3600, L"10:00 / 1:00:00"},
  };
  for (const PositionCase& position : cases) {
    EXPECT_EQ(PositionText(position.positionMs, position.lengthS), position.text)
        << position.positionMs << " ms of " << position.lengthS << " s";
  }
}

TEST(DisplayTextTest, VolumeIsShownInRoundedPercentWithItsBar) {
  // Volumes run from 0 to 255. The pairs sit where rounding and cutting off differ: 158 * 100 /
  // 255 is 61.96, shown as 62, and 127 gives 49.8, shown as 50.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},    {1, 0},     {2, 1},    {158, 62},
                                               {127, 50}, {254, 100}, {255, 100}};
  for (const auto& [volume, percent] : cases) {
    const OnScreenMessage message = VolumeMessage(volume);
    EXPECT_EQ(message.text, L"Volume " + std::to_wstring(percent) + L" %") << volume;
    EXPECT_EQ(message.barPercent, percent) << volume;
  }
  EXPECT_EQ(MuteMessage().barPercent, 0);
}

TEST(DisplayTextTest, EntriesWithAndWithoutATitle) {
  // The full stop after the number belongs to the title: without a title, only the bare number
  // follows the separator.
  EXPECT_EQ(EntryText(L"Play", 3, L"東京の夜"), L"Play \u00B7 3. 東京の夜");
  EXPECT_EQ(EntryText(L"Next", 12, L""), L"Next \u00B7 12");
  EXPECT_EQ(NoTrackText(57, 12), L"No track 57 (12 in the list)");
  // The volume goes in raw and is rounded as in the volume message, 158 to 62 %. Below, an empty
  // position and a volume of -1 each vanish together with their separator.
  EXPECT_EQ(InfoText(2, L"Łódź nocą", L"Paused", L"1:23 / 3:18", 158),
            L"2. Łódź nocą\nPaused \u00B7 1:23 / 3:18 \u00B7 Volume 62 %");
  EXPECT_EQ(InfoText(7, L"", L"Stopped", L"", -1), L"7\nStopped");
}

struct ShownCase {
  unsigned short keyCode;
  const wchar_t* words;
};

// The words that a press shows when the player gives nothing better, as the function table
// gives them for each key code: those the display has always shown, none where it composes
// the text from the player's answer, none for a code of no function.
TEST(DisplayTextTest, ShownWordsOfEachKeyCodeComeFromTheFunctionTable) {
  // The list is written out by hand, so a key code added to the table is checked only once it has
  // a row here.
  const ShownCase cases[] = {
      {REMOTE_KEY_MENU, L"Visualization"},
      {REMOTE_KEY_VOLUME_UP, L"Volume up"},
      {REMOTE_KEY_VOLUME_DOWN, L"Volume down"},
      {REMOTE_KEY_NEXT, L"Next"},
      {REMOTE_KEY_NEXT_BY, L"Next"},
      {REMOTE_KEY_CHANNEL_UP, L"Next"},
      {REMOTE_KEY_PREVIOUS, L"Previous"},
      {REMOTE_KEY_PREVIOUS_BY, L"Previous"},
      {REMOTE_KEY_CHANNEL_DOWN, L"Previous"},
      {REMOTE_KEY_LEFT, L"Previous visualization"},
      {REMOTE_KEY_RIGHT, L"Next visualization"},
      {REMOTE_KEY_REWIND, L"Rewind"},
      {REMOTE_KEY_FORWARD, L"Forward"},
      {REMOTE_KEY_PLAY, L"Play"},
      {REMOTE_KEY_PAUSE, L"Pause"},
      {REMOTE_KEY_STOP, L"Stopped"},
      {REMOTE_KEY_ZOOM, L"Video full size"},
      {REMOTE_KEY_MUTE, L"Mute"},
      {REMOTE_KEY_SHUFFLE, L"Shuffle"},
      {REMOTE_KEY_REPEAT, L"Repeat"},
      {REMOTE_KEY_STOP_AFTER_CURRENT, L"Stop after this track"},
      {REMOTE_KEY_FADE_STOP, L"Fade out and stop"},
      {REMOTE_KEY_START_OF_LIST, L"Start of the list"},
      {REMOTE_KEY_END_OF_LIST, L"End of the list"},
      {REMOTE_KEY_SHOW_PLAYER, L"Player"},
      {REMOTE_KEY_PLAY_PAUSE, L""},
      {REMOTE_KEY_OK, L""},
      {REMOTE_KEY_SEEK_BACKWARD_BY, L""},
      {REMOTE_KEY_VOLUME_SET, L""},
      {REMOTE_KEY_INFO, L""},
      {REMOTE_KEY_COMMAND, L""},
      {1, L""},
  };
  for (const ShownCase& shown : cases)
    EXPECT_EQ(ShownWords(shown.keyCode), shown.words) << shown.keyCode;
  // The mute message must read the same as the table's words for the mute key above.
  EXPECT_EQ(MuteMessage().text, L"Mute");
}

TEST(TypedTrackNumberTest, DigitsBuildTheNumberUpToFive) {
  TypedTrackNumber number;
  EXPECT_FALSE(BeingTyped(number));
  // A leading 0 leaves the value at 0 yet counts as typing, so a value of 0 cannot stand for
  // "nothing typed".
  AddDigit(number, 0, 100);
  EXPECT_TRUE(BeingTyped(number));
  // The leading 0 uses up one of the five places: 0, 4, 2, 9, 9 fill them, and the 7 would
  // otherwise make 42997.
  for (const uint32_t digit : {4u, 2u, 9u, 9u, 7u}) AddDigit(number, digit, 200);
  EXPECT_EQ(number.value, 4299u) << "a leading 0, then a sixth digit ignored";
  AddDigit(number, 10, 5000);
  EXPECT_EQ(number.lastDigitTick, 200u) << "not a digit: the wait does not start again";
  EXPECT_EQ(TakeNumber(number), 4299u);
  EXPECT_FALSE(BeingTyped(number));
  AddDigit(number, 3, 300);
  EXPECT_EQ(number.value, 3u) << "a new number after the one taken";
}

TEST(TypedTrackNumberTest, TypingEndsOneAndAHalfSecondsAfterTheLastDigit) {
  TypedTrackNumber number;
  EXPECT_FALSE(TypingEnded(number, 100000)) << "no number";
  const DWORD nearTheWrap = 0xFFFFFFFFu - 500;
  // The first digit is 1000 ms older than the second. At the first check below it is 2499 ms old,
  // so typing goes on only because the second digit restarted the wait.
  AddDigit(number, 1, nearTheWrap - 1000);
  AddDigit(number, 2, nearTheWrap);
  // The sum wraps round to tick 998, far below the last digit's tick; only an unsigned difference
  // still gives 1499 ms elapsed.
  EXPECT_FALSE(TypingEnded(number, nearTheWrap + 1499));
  EXPECT_TRUE(TypingEnded(number, nearTheWrap + 1500)) << "across the tick count's wrap";
  EXPECT_TRUE(TypingEnded(number, nearTheWrap + 60000));
}

}  // namespace
