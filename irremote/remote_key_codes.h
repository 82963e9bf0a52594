/* The key codes of the remote's buttons, as IR_GetKeyCode reports them and the plugin
   dispatches them. IR_GetKeyCode's result carries the key code in its low 16 bits and, for the
   functions that take one, the argument in its high 16 bits (0 to 65535); a caller that knows
   only the first codes reads the low 16 bits and is not disturbed. */
#ifndef ZEDO_IRREMOTE_REMOTE_KEY_CODES_H
#define ZEDO_IRREMOTE_REMOTE_KEY_CODES_H

enum RemoteKeyCode {
  REMOTE_KEY_MENU = 1996,
  REMOTE_KEY_VOLUME_UP = 2000,
  REMOTE_KEY_VOLUME_DOWN = 2001,
  REMOTE_KEY_NEXT = 2014,
  REMOTE_KEY_CHANNEL_DOWN = 2016,
  REMOTE_KEY_CHANNEL_UP = 2017,
  REMOTE_KEY_PREVIOUS = 2020,
  REMOTE_KEY_OK = 2021,
  REMOTE_KEY_LEFT = 2025,
  REMOTE_KEY_PAUSE = 2032,
  REMOTE_KEY_REWIND = 2034,
  REMOTE_KEY_FORWARD = 2036,
  REMOTE_KEY_PLAY = 2037,
  REMOTE_KEY_STOP = 2038,
  /* Pause while the player plays or is paused, play while it is stopped. */
  REMOTE_KEY_PLAY_PAUSE = 2039,
  REMOTE_KEY_RIGHT = 2040,
  REMOTE_KEY_ZOOM = 2044,

  /* The functions that take an argument (in the high 16 bits) or ask the player first. */
  /* The volume up or down by the argument in percent of the full range. */
  REMOTE_KEY_VOLUME_UP_BY = 2100,
  REMOTE_KEY_VOLUME_DOWN_BY = 2101,
  /* The volume set to the argument in percent. */
  REMOTE_KEY_VOLUME_SET = 2102,
  /* Mutes, or restores the level that the last mute remembered. */
  REMOTE_KEY_MUTE = 2103,
  /* The argument in seconds on or back within the track. */
  REMOTE_KEY_SEEK_FORWARD_BY = 2104,
  REMOTE_KEY_SEEK_BACKWARD_BY = 2105,
  /* The argument in tracks on or back. */
  REMOTE_KEY_NEXT_BY = 2106,
  REMOTE_KEY_PREVIOUS_BY = 2107,
  /* Plays the list entry of the argument, counted from 1. */
  REMOTE_KEY_TRACK = 2108,
  /* One digit (the argument, 0 to 9) of a track number being typed; OK plays the number at once. */
  REMOTE_KEY_DIGIT = 2109,
  REMOTE_KEY_SHUFFLE = 2110,
  REMOTE_KEY_REPEAT = 2111,
  REMOTE_KEY_STOP_AFTER_CURRENT = 2112,
  REMOTE_KEY_FADE_STOP = 2113,
  REMOTE_KEY_START_OF_LIST = 2114,
  REMOTE_KEY_END_OF_LIST = 2115,
  /* The player's window to the front, restored if minimized. */
  REMOTE_KEY_SHOW_PLAYER = 2116,
  /* Shows what is playing; changes nothing. */
  REMOTE_KEY_INFO = 2117,
  /* The player's command of the argument (40000 to 65535). */
  REMOTE_KEY_COMMAND = 2118
};

/* IR_GetKeyCode's result for keyCode with argument. */
#define REMOTE_KEY_RESULT(keyCode, argument) \
  ((unsigned long)(keyCode) | ((unsigned long)(argument) << 16))

#endif
