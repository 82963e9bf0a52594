/* The button map in force: the one from the user's lircrc file (ZEDO_LIRCRC, else
   %APPDATA%\Zedo\lircrc) when it gives one, else the built-in table; read again when the file
   changes. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_WATCH_H
#define ZEDO_IRREMOTE_BUTTON_MAP_WATCH_H

#include "irremote/button_map.h"
#include "irremote/message_text.h"

/* Finds the file and reads it. */
void ButtonMapWatchOpen(void);

/* At most once a second, looks at the file's time stamp and size and reads it again when they
   changed (or it came or went). Returns 1 when the map was replaced. */
int ButtonMapWatchRefresh(void);

ButtonTable ButtonMapWatchTable(void);

/* The map in force for the user: the file and its number of entries, or the built-in
   buttons and why. */
void ButtonMapWatchDescribe(MessageText* line);

/* The first problem of the file as "Map problem: FILE:LINE: message", with the count of the
   others; 0 (and an empty line) when the file has none. */
int ButtonMapWatchDescribeProblem(MessageText* line);

/* The file's path, empty when there is none to look at. */
const char* ButtonMapWatchPath(void);

#endif
