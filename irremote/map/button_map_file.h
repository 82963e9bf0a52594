/* Reads a button map from a lircrc file: UTF-8, with or without its byte-order mark, or UTF-16
   with its byte-order mark. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_FILE_H
#define ZEDO_IRREMOTE_BUTTON_MAP_FILE_H

#include "irremote/map/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most bytes of a file that are read: enough UTF-16 for more than the size limit's UTF-8,
   so that a file past the limit is told. */
#define BUTTON_MAP_READ_SIZE (2 * (BUTTON_MAP_MAX_FILE_SIZE + 1) + 2)

/* Fills map from the file at path, reporting each problem as "path:LINE: message" (line 0 for
   the file as a whole, as when it cannot be read). Returns the number of problems; an empty
   map means the built-in table applies. */
unsigned ReadButtonMapFile(const char* path, ButtonMap* map, ButtonMapReport report, void* context);

/* As ReadButtonMapFile, from the file's first length bytes (at most BUTTON_MAP_READ_SIZE),
   read by the caller; fileName names it in the messages. report may be NULL: then the
   problems are only counted. Needs no state beside its arguments, so that a setup can check
   the text it would write. */
unsigned ParseButtonMapBytes(const char* fileName, const unsigned char* bytes, unsigned length,
                             ButtonMap* map, ButtonMapReport report, void* context);

#ifdef __cplusplus
}
#endif

#endif
