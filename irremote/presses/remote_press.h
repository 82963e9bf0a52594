/* A button press that the button map lets through: what IR_GetKeyCode hands out. */
#ifndef ZEDO_IRREMOTE_REMOTE_PRESS_H
#define ZEDO_IRREMOTE_REMOTE_PRESS_H

#include "irremote/map/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct RemotePress {
  unsigned short keyCode;
  /* The number after the function's name in its binding; 0 without one. */
  unsigned short argument;
  /* The daemon's repeat count: 0 for a new press. */
  unsigned long repeat;
  /* The binding that let it through; presses with the same one are of the same button. */
  const ButtonBinding* binding;
} RemotePress;

#ifdef __cplusplus
}
#endif

#endif
