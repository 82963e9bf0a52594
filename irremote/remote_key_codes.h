/* The key codes of the remote's buttons, as IR_GetKeyCode reports them and the plugin
   dispatches them. */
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
  REMOTE_KEY_ZOOM = 2044
};

#endif
