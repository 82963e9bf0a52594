/* The remote's functions: one table from which the button map's reader, zedo-buttons' list,
   the setup's words and the display's words are all made. */
#include "irremote/map/function_table.h"

#include <stddef.h>

#include "irremote/map/button_map.h"
#include "irremote/remote_key_codes.h"

/* Keeps the functions as constant rows and hands them out by index. Each macro builds the row for
   one kind of argument: it sets the argument field and fills what that kind does not use with 0,
   an empty unit or NULL, so that a row states only what applies to it. The initializers go by
   position and must follow the field order of ButtonFunction. Neighbouring fields share a type, so
   two swapped key codes or limits would compile without a message. NO_WORDS fills setupWithMinus
   for the kinds that take no sign. */
#define NO_WORDS \
  { NULL, NULL }
/* A function without a number: name, key code, the setup's words, the display's. */
#define PLAIN(name, keyCode, words, shown) \
  { name, ARGUMENT_NONE, keyCode, 0, 0, 0, 0, "", {words, NULL}, NO_WORDS, shown }
/* A function with or without a number: then also the key code with one, its range and unit,
   and the setup's words with it. */
#define OPTIONAL(name, keyCode, withNumber, least, most, unit, words, wordsWithNumber, shown)     \
  {                                                                                               \
    name, ARGUMENT_OPTIONAL, keyCode, withNumber, 0, least, most, unit, {words, wordsWithNumber}, \
        NO_WORDS, shown                                                                           \
  }
/* A function always with a number. */
#define REQUIRED(name, withNumber, least, most, unit, words, wordsWithNumber, shown)        \
  {                                                                                         \
    name, ARGUMENT_REQUIRED, 0, withNumber, 0, least, most, unit, {words, wordsWithNumber}, \
        NO_WORDS, shown                                                                     \
  }
/* A function always with '+' or '-' and a number, and the setup's words for each sign. */
#define SIGNED(name, withPlus, withMinus, least, most, unit, plusWords, plusWordsWithNumber, \
               minusWords, minusWordsWithNumber, shown)                                      \
  {                                                                                          \
    name, ARGUMENT_SIGNED, 0, withPlus, withMinus, least, most, unit,                        \
        {plusWords, plusWordsWithNumber}, {minusWords, minusWordsWithNumber}, shown          \
  }

/* The top of a 16-bit unsigned short, the type of least, most and a read argument. A limit of
   65536 would be stored as 0 and refuse every number but 0. BEYOND_ANY_NUMBER in function_value.c
   lies just one above it, so the two belong together. */
enum { MOST_NUMBER = 65535 };

/* A name must hold no blank, because ReadFunctionValue ends it at the first one. The row decides
   what a value gives: "next" yields REMOTE_KEY_NEXT, "next 3" yields REMOTE_KEY_NEXT_BY with 3,
   and "seek -10" yields REMOTE_KEY_SEEK_BACKWARD_BY with 10. The least number matters as much as
   the most: "volume 0" is accepted, while "volume-up 0" is out of range. Words for use with a
   number hold exactly one %u, which stands for that number. */
static const ButtonFunction functions[] = {
    PLAIN("play", REMOTE_KEY_PLAY, "Play", "Play"),
    PLAIN("pause", REMOTE_KEY_PAUSE, "Pause", "Pause"),
    PLAIN("stop", REMOTE_KEY_STOP, "Stop", "Stopped"),
    PLAIN("play-pause", REMOTE_KEY_PLAY_PAUSE, "Play or pause", NULL),
    PLAIN("rewind", REMOTE_KEY_REWIND, "Rewind", "Rewind"),
    PLAIN("forward", REMOTE_KEY_FORWARD, "Forward", "Forward"),
    SIGNED("seek", REMOTE_KEY_SEEK_FORWARD_BY, REMOTE_KEY_SEEK_BACKWARD_BY, 1, MOST_NUMBER,
           "seconds", "Seek forward", "Seek forward %u seconds", "Seek back",
           "Seek back %u seconds", NULL),
    OPTIONAL("next", REMOTE_KEY_NEXT, REMOTE_KEY_NEXT_BY, 1, MOST_NUMBER, "tracks", "Next track",
             "Next %u tracks", "Next"),
    OPTIONAL("previous", REMOTE_KEY_PREVIOUS, REMOTE_KEY_PREVIOUS_BY, 1, MOST_NUMBER, "tracks",
             "Previous track", "Previous %u tracks", "Previous"),
    REQUIRED("track", REMOTE_KEY_TRACK, 1, MOST_NUMBER, "entry of the list", "Play track",
             "Play track %u", NULL),
    REQUIRED("digit", REMOTE_KEY_DIGIT, 0, 9, "digit of a track number",
             "Type a digit of a track number", "Type the digit %u", NULL),
    PLAIN("start-of-list", REMOTE_KEY_START_OF_LIST, "First track of the list",
          "Start of the list"),
    PLAIN("end-of-list", REMOTE_KEY_END_OF_LIST, "Last track of the list", "End of the list"),
    PLAIN("channel-up", REMOTE_KEY_CHANNEL_UP, "Channel up (next track)", "Next"),
    PLAIN("channel-down", REMOTE_KEY_CHANNEL_DOWN, "Channel down (previous track)", "Previous"),
    OPTIONAL("volume-up", REMOTE_KEY_VOLUME_UP, REMOTE_KEY_VOLUME_UP_BY, 1, 100, "percent",
             "Volume up", "Volume up %u percent", "Volume up"),
    OPTIONAL("volume-down", REMOTE_KEY_VOLUME_DOWN, REMOTE_KEY_VOLUME_DOWN_BY, 1, 100, "percent",
             "Volume down", "Volume down %u percent", "Volume down"),
    REQUIRED("volume", REMOTE_KEY_VOLUME_SET, 0, 100, "percent", "Set the volume",
             "Set the volume to %u percent", NULL),
    PLAIN("mute", REMOTE_KEY_MUTE, "Mute or unmute", "Mute"),
    PLAIN("shuffle", REMOTE_KEY_SHUFFLE, "Shuffle on or off", "Shuffle"),
    PLAIN("repeat", REMOTE_KEY_REPEAT, "Repeat on or off", "Repeat"),
    PLAIN("stop-after-current", REMOTE_KEY_STOP_AFTER_CURRENT, "Stop after this track",
          "Stop after this track"),
    PLAIN("fade-stop", REMOTE_KEY_FADE_STOP, "Fade out and stop", "Fade out and stop"),
    PLAIN("ok", REMOTE_KEY_OK, "OK (switches the volume buttons, plays a typed number)", NULL),
    PLAIN("left", REMOTE_KEY_LEFT, "Previous visualization", "Previous visualization"),
    PLAIN("right", REMOTE_KEY_RIGHT, "Next visualization", "Next visualization"),
    PLAIN("menu", REMOTE_KEY_MENU, "Visualization on or off", "Visualization"),
    PLAIN("zoom", REMOTE_KEY_ZOOM, "Video at full size", "Video full size"),
    PLAIN("show-player", REMOTE_KEY_SHOW_PLAYER, "Show the player", "Player"),
    PLAIN("info", REMOTE_KEY_INFO, "Show what is playing", NULL),
    REQUIRED("command", REMOTE_KEY_COMMAND, 40000, MOST_NUMBER, "the player's command",
             "Player command", "Player command %u", NULL),
    PLAIN("nothing", BUTTON_MAP_NOTHING, "Nothing", NULL),
};

/* Callers can walk the table by counting up from 0 until NULL comes back, without knowing its
   size. The row is static, so the pointer stays valid and is not to be freed. */
const ButtonFunction* ButtonFunctionAt(unsigned index) {
  /* The count comes from the array itself, so a new row is found without a change here. */
  return index < sizeof functions / sizeof functions[0] ? &functions[index] : NULL;
}
