/* The button map in force: the one from the user's lircrc file (ZEDO_LIRCRC, else
   %APPDATA%\Zedo\lircrc) when it gives one, else the built-in table; read again when the file
   changes. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_WATCH_H
#define ZEDO_IRREMOTE_BUTTON_MAP_WATCH_H

#include "irremote/button_map.h"

/* Finds the file and reads it. */
void ButtonMapWatchOpen(void);

/* At most once a second, looks at the file's time stamp and size and reads it again when they
   changed (or it came or went). Returns 1 when the map was replaced. */
int ButtonMapWatchRefresh(void);

ButtonTable ButtonMapWatchTable(void);

#endif
