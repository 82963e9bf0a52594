/* The list of the functions that a config line may name, with the number each takes, made from
   the function table. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_LIST_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_FUNCTION_LIST_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

void PrintFunctionList(FILE* out);

#ifdef __cplusplus
}
#endif

#endif
