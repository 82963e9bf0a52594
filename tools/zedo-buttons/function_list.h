/* The list of the functions that a config line may name, with the number each takes. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_LIST_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_LIST_H

#include <stdio.h>

void PrintFunctionList(FILE* out);

#endif
