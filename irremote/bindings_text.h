/* The bindings in force as text for IR_GetStatus's part IR_STATUS_BINDINGS (ir_status.h): a
   line "map<TAB>PATH", then one line per binding in the order in which they are tried. */
#ifndef ZEDO_IRREMOTE_BINDINGS_TEXT_H
#define ZEDO_IRREMOTE_BINDINGS_TEXT_H

#include "irremote/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the lines of table, whose file is mapPath (UTF-8, "" for none), each ended by CR LF,
   into text: only whole lines, as many as fit in size - 1 bytes, terminated. Returns the
   length written. */
unsigned WriteBindingsText(ButtonTable table, const char* mapPath, char* text, unsigned size);

#ifdef __cplusplus
}
#endif

#endif
