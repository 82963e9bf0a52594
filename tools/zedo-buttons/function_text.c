/* A binding's function as the tool prints it. */
#include "tools/zedo-buttons/function_text.h"

#include <stdio.h>

#include "irremote/button_functions.h"

const char* FunctionText(unsigned short keyCode, char* buffer, size_t size) {
  const char* name = ButtonFunctionName(keyCode);
  if (name != NULL) return name;
  snprintf(buffer, size, "%u", (unsigned)keyCode);
  return buffer;
}
