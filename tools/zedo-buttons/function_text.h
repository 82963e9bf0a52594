/* A binding's function as the tool prints it. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_TEXT_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_TEXT_H

#include "irremote/map/button_map.h"
#include "irremote/message_text.h"

/* The binding's function as a config value with its number ("seek +10"), or the key code in
   decimal when no function has it; kept in text. */
const char* FunctionText(const ButtonBinding* binding, MessageText* text);

#endif
