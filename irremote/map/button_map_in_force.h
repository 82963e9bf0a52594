/* The button table in force with a map read from a file: its entries over the built-in ones. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_IN_FORCE_H
#define ZEDO_IRREMOTE_BUTTON_MAP_IN_FORCE_H

#include "irremote/map/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The built-in table when map has no entry; else map's entries, followed (copied behind them
   in map's bindings) by the built-in table's unless the map keeps to its own entries. */
ButtonTable ButtonMapInForce(ButtonMap* map);

#ifdef __cplusplus
}
#endif

#endif
