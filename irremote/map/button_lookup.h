/* Finding the binding that a daemon's report of a button press sets off. */
#ifndef ZEDO_IRREMOTE_BUTTON_LOOKUP_H
#define ZEDO_IRREMOTE_BUTTON_LOOKUP_H

#include "irremote/map/button_map.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The first binding in table order whose remote and button match (ASCII case ignored, "*"
   matching any) and that either binds "nothing" or whose repeat and delay let the report with
   repeat count through; NULL when there is none. A built-in binding (line 0) is not tried for
   a button that a binding of the file names: a map's entry decides all of its button's
   repeats. Names are length-counted, not terminated. */
const ButtonBinding* FindButtonBinding(ButtonTable table, const char* remote, unsigned remoteLength,
                                       const char* button, unsigned buttonLength,
                                       unsigned long count);

/* The first binding in table order whose remote and button match, whatever the repeat. */
const ButtonBinding* FindButtonBindingByName(ButtonTable table, const char* remote,
                                             unsigned remoteLength, const char* button,
                                             unsigned buttonLength);

#ifdef __cplusplus
}
#endif

#endif
