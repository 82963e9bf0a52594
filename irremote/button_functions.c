/* The remote's functions by name, as a button map's config lines give them. */
#include "irremote/button_functions.h"

#include <stddef.h>

#include "irremote/ascii_text.h"
#include "irremote/button_map.h"
#include "irremote/remote_key_codes.h"

/* One list pairs function names with key codes and serves lookups both ways: FindButtonFunction
   goes from name to code, ButtonFunctionName from code to name, and ButtonFunctionNameAt walks the
   names in list order. */
typedef struct ButtonFunction {
  const char* name;
  unsigned short keyCode;
} ButtonFunction;

static const ButtonFunction functions[] = {
    {"play", REMOTE_KEY_PLAY},
    {"pause", REMOTE_KEY_PAUSE},
    {"stop", REMOTE_KEY_STOP},
    {"play-pause", REMOTE_KEY_PLAY_PAUSE},
    {"rewind", REMOTE_KEY_REWIND},
    {"forward", REMOTE_KEY_FORWARD},
    {"next", REMOTE_KEY_NEXT},
    {"previous", REMOTE_KEY_PREVIOUS},
    {"channel-up", REMOTE_KEY_CHANNEL_UP},
    {"channel-down", REMOTE_KEY_CHANNEL_DOWN},
    {"volume-up", REMOTE_KEY_VOLUME_UP},
    {"volume-down", REMOTE_KEY_VOLUME_DOWN},
    {"ok", REMOTE_KEY_OK},
    {"left", REMOTE_KEY_LEFT},
    {"right", REMOTE_KEY_RIGHT},
    {"menu", REMOTE_KEY_MENU},
    {"zoom", REMOTE_KEY_ZOOM},
    {"nothing", BUTTON_MAP_NOTHING},
};

/* Taken from the array, so a new row is counted without further change. */
enum { FUNCTION_COUNT = sizeof functions / sizeof functions[0] };

int FindButtonFunction(const char* name, unsigned length, unsigned short* keyCode) {
  unsigned i;
  for (i = 0; i < FUNCTION_COUNT; ++i) {
    /* The whole name has to match: "play" does not find "play-pause", whose text goes on after
       four bytes. */
    if (AsciiNameEquals(functions[i].name, name, length)) {
      *keyCode = functions[i].keyCode;
      return 1;
    }
  }
  /* *keyCode is left untouched here. */
  return 0;
}

const char* ButtonFunctionName(unsigned short keyCode) {
  unsigned i;
  for (i = 0; i < FUNCTION_COUNT; ++i) {
    if (functions[i].keyCode == keyCode) return functions[i].name;
  }
  return NULL;
}

/* A caller can count up from 0 until NULL: with 18 rows, 17 gives "nothing" and 18 gives NULL. */
const char* ButtonFunctionNameAt(unsigned index) {
  return index < FUNCTION_COUNT ? functions[index].name : NULL;
}
