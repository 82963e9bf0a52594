/* The button table in force when no button map file gives one, and beneath a file's entries. */
#ifndef ZEDO_IRREMOTE_BUILT_IN_BUTTON_MAP_H
#define ZEDO_IRREMOTE_BUILT_IN_BUTTON_MAP_H

#include "irremote/map/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The entries are for any remote, but for a few of the Media Center receiver's ("mce"). */
ButtonTable BuiltInButtonTable(void);

#ifdef __cplusplus
}
#endif

#endif
