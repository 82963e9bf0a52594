/* The remote's functions by name, as a button map's config lines give them, with the number
   that some of them take after their name. */
#include "irremote/map/button_functions.h"

#include <stddef.h>

#include "irremote/ascii_text.h"
#include "irremote/map/button_map.h"
#include "irremote/remote_key_codes.h"

#define PLAIN(name, keyCode) \
  { name, ARGUMENT_NONE, keyCode, 0, 0, 0, 0, "" }
#define OPTIONAL(name, keyCode, withNumber, least, most, unit) \
  { name, ARGUMENT_OPTIONAL, keyCode, withNumber, 0, least, most, unit }
#define REQUIRED(name, withNumber, least, most, unit) \
  { name, ARGUMENT_REQUIRED, 0, withNumber, 0, least, most, unit }
#define SIGNED(name, withPlus, withMinus, least, most, unit) \
  { name, ARGUMENT_SIGNED, 0, withPlus, withMinus, least, most, unit }

enum { MOST_NUMBER = 65535 };

static const ButtonFunction functions[] = {
    PLAIN("play", REMOTE_KEY_PLAY),
    PLAIN("pause", REMOTE_KEY_PAUSE),
    PLAIN("stop", REMOTE_KEY_STOP),
    PLAIN("play-pause", REMOTE_KEY_PLAY_PAUSE),
    PLAIN("rewind", REMOTE_KEY_REWIND),
    PLAIN("forward", REMOTE_KEY_FORWARD),
    SIGNED("seek", REMOTE_KEY_SEEK_FORWARD_BY, REMOTE_KEY_SEEK_BACKWARD_BY, 1, MOST_NUMBER,
           "seconds"),
    OPTIONAL("next", REMOTE_KEY_NEXT, REMOTE_KEY_NEXT_BY, 1, MOST_NUMBER, "tracks"),
    OPTIONAL("previous", REMOTE_KEY_PREVIOUS, REMOTE_KEY_PREVIOUS_BY, 1, MOST_NUMBER, "tracks"),
    REQUIRED("track", REMOTE_KEY_TRACK, 1, MOST_NUMBER, "entry of the list"),
    REQUIRED("digit", REMOTE_KEY_DIGIT, 0, 9, "digit of a track number"),
    PLAIN("start-of-list", REMOTE_KEY_START_OF_LIST),
    PLAIN("end-of-list", REMOTE_KEY_END_OF_LIST),
    PLAIN("channel-up", REMOTE_KEY_CHANNEL_UP),
    PLAIN("channel-down", REMOTE_KEY_CHANNEL_DOWN),
    OPTIONAL("volume-up", REMOTE_KEY_VOLUME_UP, REMOTE_KEY_VOLUME_UP_BY, 1, 100, "percent"),
    OPTIONAL("volume-down", REMOTE_KEY_VOLUME_DOWN, REMOTE_KEY_VOLUME_DOWN_BY, 1, 100, "percent"),
    REQUIRED("volume", REMOTE_KEY_VOLUME_SET, 0, 100, "percent"),
    PLAIN("mute", REMOTE_KEY_MUTE),
    PLAIN("shuffle", REMOTE_KEY_SHUFFLE),
    PLAIN("repeat", REMOTE_KEY_REPEAT),
    PLAIN("stop-after-current", REMOTE_KEY_STOP_AFTER_CURRENT),
    PLAIN("fade-stop", REMOTE_KEY_FADE_STOP),
    PLAIN("ok", REMOTE_KEY_OK),
    PLAIN("left", REMOTE_KEY_LEFT),
    PLAIN("right", REMOTE_KEY_RIGHT),
    PLAIN("menu", REMOTE_KEY_MENU),
    PLAIN("zoom", REMOTE_KEY_ZOOM),
    PLAIN("show-player", REMOTE_KEY_SHOW_PLAYER),
    PLAIN("info", REMOTE_KEY_INFO),
    REQUIRED("command", REMOTE_KEY_COMMAND, 40000, MOST_NUMBER, "the player's command"),
    PLAIN("nothing", BUTTON_MAP_NOTHING),
};

enum { FUNCTION_COUNT = sizeof functions / sizeof functions[0] };

const ButtonFunction* FindButtonFunction(const char* name, unsigned length) {
  unsigned i;
  for (i = 0; i < FUNCTION_COUNT; ++i) {
    if (AsciiNameEquals(functions[i].name, name, length)) return &functions[i];
  }
  return NULL;
}

static int TakesNoNumber(const ButtonFunction* function) {
  return function->argument == ARGUMENT_NONE || function->argument == ARGUMENT_OPTIONAL;
}

static int TakesNumber(const ButtonFunction* function) {
  return function->argument != ARGUMENT_NONE;
}

const char* ButtonFunctionName(unsigned short keyCode) {
  unsigned i;
  for (i = 0; i < FUNCTION_COUNT; ++i) {
    if (TakesNoNumber(&functions[i]) && functions[i].keyCode == keyCode) return functions[i].name;
  }
  return NULL;
}

static void AppendWithNumber(MessageText* text, const char* name, const char* sign,
                             unsigned short argument) {
  MessageAppend(text, name);
  MessageAppend(text, " ");
  MessageAppend(text, sign);
  MessageAppendNumber(text, argument);
}

int AppendButtonFunction(MessageText* text, unsigned short keyCode, unsigned short argument) {
  unsigned i;
  for (i = 0; i < FUNCTION_COUNT; ++i) {
    const ButtonFunction* function = &functions[i];
    if (TakesNoNumber(function) && function->keyCode == keyCode) {
      MessageAppend(text, function->name);
    } else if (TakesNumber(function) && function->keyCodeWithNumber == keyCode) {
      AppendWithNumber(text, function->name, function->argument == ARGUMENT_SIGNED ? "+" : "",
                       argument);
    } else if (function->argument == ARGUMENT_SIGNED && function->keyCodeWithMinus == keyCode) {
      AppendWithNumber(text, function->name, "-", argument);
    } else {
      continue;
    }
    return 1;
  }
  return 0;
}

const ButtonFunction* ButtonFunctionAt(unsigned index) {
  return index < FUNCTION_COUNT ? &functions[index] : NULL;
}
