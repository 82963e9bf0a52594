/* The button table in force when no button map file gives one, and beneath a file's entries.

   A held button's reports pass as they do for the functions that step: volume, seeking,
   tracks and visualizations. The switches and the transport (play, pause, play-pause, stop,
   the OK switch, visualization on/off, full size), mute and the digits act on the first report
   of a press only: a short press often brings one repeat too, which would switch them back or type
   the digit twice.

   The buttons of a Media Center receiver that only raw input brings (remote "mce") have
   entries of their own: those that Windows hands the player itself (transport, volume) are
   not read from the receiver, so they cannot act twice. */
#include "irremote/map/built_in_button_map.h"

#include "irremote/receiver/mce_report_decoder.h"
#include "irremote/remote_key_codes.h"

#define STEPPING(button, keyCode) \
  { BUTTON_MAP_ANY, button, keyCode, 0, 1, 0, 0 }
#define ONCE(button, keyCode) \
  { BUTTON_MAP_ANY, button, keyCode, 0, 0, 0, 0 }
#define MCE_STEPPING(button, keyCode) \
  { MCE_REMOTE, button, keyCode, 0, 1, 0, 0 }
#define MCE_ONCE(button, keyCode) \
  { MCE_REMOTE, button, keyCode, 0, 0, 0, 0 }
/* A digit key types one digit of a track number, once per press. */
#define DIGIT(button, digit) \
  { BUTTON_MAP_ANY, button, REMOTE_KEY_DIGIT, digit, 0, 0, 0 }
#define DIGITS(prefix)                                                                        \
  DIGIT(prefix "0", 0), DIGIT(prefix "1", 1), DIGIT(prefix "2", 2), DIGIT(prefix "3", 3),     \
      DIGIT(prefix "4", 4), DIGIT(prefix "5", 5), DIGIT(prefix "6", 6), DIGIT(prefix "7", 7), \
      DIGIT(prefix "8", 8), DIGIT(prefix "9", 9)

static const ButtonBinding bindings[] = {
    /* Linux input names, as lircd's devinput driver and most remote key maps report them. */
    ONCE("KEY_PLAY", REMOTE_KEY_PLAY),
    ONCE("KEY_PLAYCD", REMOTE_KEY_PLAY),
    ONCE("KEY_PAUSE", REMOTE_KEY_PAUSE),
    ONCE("KEY_PAUSECD", REMOTE_KEY_PAUSE),
    ONCE("KEY_PLAYPAUSE", REMOTE_KEY_PLAY_PAUSE),
    ONCE("KEY_STOP", REMOTE_KEY_STOP),
    ONCE("KEY_STOPCD", REMOTE_KEY_STOP),
    STEPPING("KEY_REWIND", REMOTE_KEY_REWIND),
    STEPPING("KEY_FASTFORWARD", REMOTE_KEY_FORWARD),
    STEPPING("KEY_NEXT", REMOTE_KEY_NEXT),
    STEPPING("KEY_NEXTSONG", REMOTE_KEY_NEXT),
    STEPPING("KEY_PREVIOUS", REMOTE_KEY_PREVIOUS),
    STEPPING("KEY_PREVIOUSSONG", REMOTE_KEY_PREVIOUS),
    STEPPING("KEY_CHANNELUP", REMOTE_KEY_CHANNEL_UP),
    STEPPING("KEY_CHANNELDOWN", REMOTE_KEY_CHANNEL_DOWN),
    STEPPING("KEY_VOLUMEUP", REMOTE_KEY_VOLUME_UP),
    STEPPING("KEY_VOLUMEDOWN", REMOTE_KEY_VOLUME_DOWN),
    ONCE("KEY_MUTE", REMOTE_KEY_MUTE),
    ONCE("KEY_OK", REMOTE_KEY_OK),
    ONCE("KEY_SELECT", REMOTE_KEY_OK),
    ONCE("KEY_ENTER", REMOTE_KEY_OK),
    STEPPING("KEY_LEFT", REMOTE_KEY_LEFT),
    STEPPING("KEY_RIGHT", REMOTE_KEY_RIGHT),
    ONCE("KEY_MENU", REMOTE_KEY_MENU),
    ONCE("KEY_ZOOM", REMOTE_KEY_ZOOM),
    DIGITS("KEY_"),
    /* The digits of the kernel's key maps for remotes with a numeric pad (the MCE remote's
       among them), as lircd's devinput driver reports them. */
    DIGITS("KEY_NUMERIC_"),
    /* Names of the classic Hauppauge remote configuration of LIRC. */
    ONCE("Play", REMOTE_KEY_PLAY),
    ONCE("Pause", REMOTE_KEY_PAUSE),
    ONCE("Stop", REMOTE_KEY_STOP),
    STEPPING("Rewind", REMOTE_KEY_REWIND),
    STEPPING("Forward", REMOTE_KEY_FORWARD),
    STEPPING("SkipForward", REMOTE_KEY_NEXT),
    STEPPING("Replay/SkipBackward", REMOTE_KEY_PREVIOUS),
    STEPPING("Ch+", REMOTE_KEY_CHANNEL_UP),
    STEPPING("Ch-", REMOTE_KEY_CHANNEL_DOWN),
    STEPPING("Vol+", REMOTE_KEY_VOLUME_UP),
    STEPPING("Vol-", REMOTE_KEY_VOLUME_DOWN),
    /* Also the Media Center remote's name in LIRC's mceusb configuration. */
    ONCE("Mute", REMOTE_KEY_MUTE),
    ONCE("OK", REMOTE_KEY_OK),
    STEPPING("Left", REMOTE_KEY_LEFT),
    STEPPING("Right", REMOTE_KEY_RIGHT),
    ONCE("Menu/i", REMOTE_KEY_MENU),
    DIGITS(""),
    /* A Media Center remote: Guide, Details, and the red and green buttons. */
    MCE_ONCE("KEY_EPG", REMOTE_KEY_MENU),
    MCE_ONCE("KEY_INFO", REMOTE_KEY_ZOOM),
    MCE_STEPPING("KEY_RED", REMOTE_KEY_LEFT),
    MCE_STEPPING("KEY_GREEN", REMOTE_KEY_RIGHT),
};

_Static_assert(sizeof bindings / sizeof bindings[0] <= BUTTON_MAP_BUILT_IN_ROOM,
               "a map's bindings have room for the built-in table behind its own");

ButtonTable BuiltInButtonTable(void) {
  ButtonTable table;
  table.bindings = bindings;
  table.count = sizeof bindings / sizeof bindings[0];
  return table;
}
