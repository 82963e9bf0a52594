/* Reads a config value of a button map: a function's name, and the number after it for the
   functions that take one ("seek -10", "volume 40"). */
#ifndef ZEDO_IRREMOTE_FUNCTION_VALUE_H
#define ZEDO_IRREMOTE_FUNCTION_VALUE_H

#include "irremote/map/lircrc_line_reader.h"
#include "irremote/message_text.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum FunctionValueStatus {
  FUNCTION_VALUE_READ,
  /* No function has the value's first word, which goes to *name. */
  FUNCTION_VALUE_UNKNOWN_NAME,
  /* The function is known, but what follows its name is not what it takes: *problem says why. */
  FUNCTION_VALUE_BAD_ARGUMENT
} FunctionValueStatus;

typedef struct FunctionValue {
  unsigned short keyCode;
  /* The number after the name; 0 without one. */
  unsigned short argument;
} FunctionValue;

/* Reads value (trimmed; the name and the number apart by blanks, the name in any ASCII case). */
FunctionValueStatus ReadFunctionValue(TextSpan value, FunctionValue* read, TextSpan* name,
                                      MessageText* problem);

#ifdef __cplusplus
}
#endif

#endif
