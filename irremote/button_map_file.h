/* Reads a button map from a lircrc file. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_FILE_H
#define ZEDO_IRREMOTE_BUTTON_MAP_FILE_H

#include "irremote/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Fills map from the file at path, reporting each problem as "path:LINE: message" (line 0 for
   the file as a whole, as when it cannot be read). Returns the number of problems; an empty
   map means the built-in table applies. */
unsigned ReadButtonMapFile(const char* path, ButtonMap* map, ButtonMapReport report, void* context);

#ifdef __cplusplus
}
#endif

#endif
