/* The bindings in force as text for IR_GetStatus's part IR_STATUS_BINDINGS (ir_status.h): the
   lines "map<TAB>PATH<TAB>STATE" and "settings<TAB>PATH<TAB>STATE", then one line per binding
   in the order in which they are tried. */
#ifndef ZEDO_IRREMOTE_BINDINGS_TEXT_H
#define ZEDO_IRREMOTE_BINDINGS_TEXT_H

#include "irremote/file_in_force.h"
#include "irremote/map/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the lines of the map file, settings.ini and table, each ended by CR LF, into text:
   only whole lines, as many as fit in size - 1 bytes, terminated. Returns the length
   written. */
unsigned WriteBindingsText(const FileInForce* mapFile, const FileInForce* settingsFile,
                           ButtonTable table, char* text, unsigned size);

#ifdef __cplusplus
}
#endif

#endif
