/* The remote's functions found by name, as a button map's config lines give them, and by key
   code, as the tool, the status and the display write them back. */
#ifndef ZEDO_IRREMOTE_BUTTON_FUNCTIONS_H
#define ZEDO_IRREMOTE_BUTTON_FUNCTIONS_H

#include "irremote/map/function_table.h"
#include "irremote/message_text.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The function called name (length bytes, ASCII case ignored); NULL when none has that name. */
const ButtonFunction* FindButtonFunction(const char* name, unsigned length);

/* The name of the function whose key code without a number is keyCode ("nothing" for
   BUTTON_MAP_NOTHING), or NULL for a code that no such function has. */
const char* ButtonFunctionName(unsigned short keyCode);

/* Appends the function that keyCode with argument stands for as a config value ("seek +10",
   "volume-up 5", "play") and returns 1; returns 0, appending nothing, when no function gives
   keyCode. */
int AppendButtonFunction(MessageText* text, unsigned short keyCode, unsigned short argument);

/* The function that keyCode stands for, with a number or without; NULL for a code that no
   function gives. */
const ButtonFunction* ButtonFunctionOfKey(unsigned short keyCode);

#ifdef __cplusplus
}
#endif

#endif
