/* The button map in force: the one from the user's lircrc file (map_file_location.h) when it
   gives one, else the built-in table. A thread of the library looks at the file about once a
   second and reads it when it changed, so that a file on storage that stops answering never
   holds the player's thread; that thread only takes a map once it has been read. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_WATCH_H
#define ZEDO_IRREMOTE_BUTTON_MAP_WATCH_H

#include "irremote/file_in_force.h"
#include "irremote/map/button_map.h"
#include "irremote/message_text.h"

/* Finds the file and starts watching it. Waits a moment for the first reading, so that the
   user's map applies from the first button; until a reading is done, the built-in table
   applies. */
void ButtonMapWatchOpen(void);

/* Stops watching without waiting long for a read that does not return: the thread ends on
   its own when it does. */
void ButtonMapWatchClose(void);

/* Takes a map that the thread has read since the last call, if any: returns 1 when the map in
   force was replaced (the bindings of the one before are freed). Never waits on the file. */
int ButtonMapWatchRefresh(void);

/* Has the thread read the file at once, changed or not; ButtonMapWatchRefresh takes the
   reading when it is done. */
void ButtonMapWatchReadNow(void);

ButtonTable ButtonMapWatchTable(void);

/* The map in force for the user: the file and its number of entries, or the built-in
   buttons and why. Paths are UTF-8. */
void ButtonMapWatchDescribe(MessageText* line);

/* The last reading's failure as "Map problem: FILE: cannot read the file (...)", else the
   first problem of the file in force as "Map problem: FILE:LINE: message", with the count of
   the others; 0 (and an empty line) when there is none. */
int ButtonMapWatchDescribeProblem(MessageText* line);

/* The path (UTF-8) of the file whose map is in force, empty when there is none. */
const char* ButtonMapWatchPath(void);

/* The map file for a setup: the one in force at the last look, else where a first one goes;
   no path when there is no place for one. */
void ButtonMapWatchFile(FileInForce* file);

#endif
