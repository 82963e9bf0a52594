/* Reads a button map from the text of a lircrc file: the blocks for gen_zedo become
   bindings, every problem is reported, and a faulty entry is skipped whole. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_PARSER_H
#define ZEDO_IRREMOTE_BUTTON_MAP_PARSER_H

#include "irremote/map/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Fills map from text (length bytes; past BUTTON_MAP_MAX_FILE_SIZE it is cut off with a
   message). Each problem goes to report as "fileName:LINE: message", line 0 for the file as a
   whole; report may be NULL, then the problems are only counted. Returns the number of
   problems. An empty map means the built-in table applies. */
unsigned ParseButtonMap(const char* fileName, const char* text, unsigned length, ButtonMap* map,
                        ButtonMapReport report, void* context);

#ifdef __cplusplus
}
#endif

#endif
