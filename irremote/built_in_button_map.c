/* The button table in force when no button map file gives one. */
#include "irremote/built_in_button_map.h"

#include "irremote/remote_key_codes.h"

/* Supplies a fixed table of button names for use without a button map file. BUILT_IN fills in what
   the rows share: they fit any remote, and with repeat 1 and delay 0 each repeat of a held button
   passes. BuiltInButtonTable wraps the rows in the same view type that a table read from a file
   can use. */
#define BUILT_IN(button, keyCode) \
  { BUTTON_MAP_ANY, button, keyCode, 1, 0 }

/* The macro gives no value for the last field, line, so C sets it to 0, the mark of a built-in
   entry. */
static const ButtonBinding bindings[] = {
    /* Linux input names, as lircd's devinput driver reports them. */
    BUILT_IN("KEY_PLAY", REMOTE_KEY_PLAY),
    BUILT_IN("KEY_PAUSE", REMOTE_KEY_PAUSE),
    BUILT_IN("KEY_STOP", REMOTE_KEY_STOP),
    BUILT_IN("KEY_REWIND", REMOTE_KEY_REWIND),
    BUILT_IN("KEY_FASTFORWARD", REMOTE_KEY_FORWARD),
    BUILT_IN("KEY_NEXT", REMOTE_KEY_NEXT),
    BUILT_IN("KEY_PREVIOUS", REMOTE_KEY_PREVIOUS),
    BUILT_IN("KEY_CHANNELUP", REMOTE_KEY_CHANNEL_UP),
    BUILT_IN("KEY_CHANNELDOWN", REMOTE_KEY_CHANNEL_DOWN),
    BUILT_IN("KEY_VOLUMEUP", REMOTE_KEY_VOLUME_UP),
    BUILT_IN("KEY_VOLUMEDOWN", REMOTE_KEY_VOLUME_DOWN),
    BUILT_IN("KEY_OK", REMOTE_KEY_OK),
    BUILT_IN("KEY_LEFT", REMOTE_KEY_LEFT),
    BUILT_IN("KEY_RIGHT", REMOTE_KEY_RIGHT),
    BUILT_IN("KEY_MENU", REMOTE_KEY_MENU),
    BUILT_IN("KEY_ZOOM", REMOTE_KEY_ZOOM),
    /* Names of the classic Hauppauge remote configuration of LIRC. */
    BUILT_IN("Play", REMOTE_KEY_PLAY),
    BUILT_IN("Pause", REMOTE_KEY_PAUSE),
    BUILT_IN("Stop", REMOTE_KEY_STOP),
    BUILT_IN("Rewind", REMOTE_KEY_REWIND),
    BUILT_IN("Forward", REMOTE_KEY_FORWARD),
    BUILT_IN("SkipForward", REMOTE_KEY_NEXT),
    BUILT_IN("Replay/SkipBackward", REMOTE_KEY_PREVIOUS),
    BUILT_IN("Ch+", REMOTE_KEY_CHANNEL_UP),
    BUILT_IN("Ch-", REMOTE_KEY_CHANNEL_DOWN),
    BUILT_IN("Vol+", REMOTE_KEY_VOLUME_UP),
    BUILT_IN("Vol-", REMOTE_KEY_VOLUME_DOWN),
    BUILT_IN("OK", REMOTE_KEY_OK),
    BUILT_IN("Left", REMOTE_KEY_LEFT),
    BUILT_IN("Right", REMOTE_KEY_RIGHT),
    BUILT_IN("Menu/i", REMOTE_KEY_MENU),
};

/* Returned by value, but bindings points to static rows, so the view stays valid for the whole run
   and nothing has to be freed. */
ButtonTable BuiltInButtonTable(void) {
  ButtonTable table;
  table.bindings = bindings;
  table.count = sizeof bindings / sizeof bindings[0];
  return table;
}
