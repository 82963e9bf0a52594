/* A binding's function as the tool prints it. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_TEXT_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_TEXT_H

#include <stddef.h>

/* The function's name, or the key code in decimal (into buffer) when no function has it. */
const char* FunctionText(unsigned short keyCode, char* buffer, size_t size);

#endif
