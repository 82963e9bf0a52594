/* The remote's functions by name, as a button map's config lines give them, with the number
   that some of them take after their name. */
#ifndef ZEDO_IRREMOTE_BUTTON_FUNCTIONS_H
#define ZEDO_IRREMOTE_BUTTON_FUNCTIONS_H

#include "irremote/message_text.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum FunctionArgument {
  /* The name alone. */
  ARGUMENT_NONE,
  /* The name alone, or with a number (another key code). */
  ARGUMENT_OPTIONAL,
  /* Always a number. */
  ARGUMENT_REQUIRED,
  /* Always '+' or '-' and a number: the sign chooses the key code. */
  ARGUMENT_SIGNED
} FunctionArgument;

typedef struct ButtonFunction {
  const char* name;
  FunctionArgument argument;
  /* Without a number; unused for ARGUMENT_REQUIRED and ARGUMENT_SIGNED. */
  unsigned short keyCode;
  /* With a number (with '+' for ARGUMENT_SIGNED); unused for ARGUMENT_NONE. */
  unsigned short keyCodeWithNumber;
  /* With '-' and a number (ARGUMENT_SIGNED only). */
  unsigned short keyCodeWithMinus;
  /* The range of the number. */
  unsigned short least;
  unsigned short most;
  /* What the number counts ("percent", "seconds", ...), for the tool's list. */
  const char* unit;
} ButtonFunction;

/* The function called name (length bytes, ASCII case ignored); NULL when none has that name. */
const ButtonFunction* FindButtonFunction(const char* name, unsigned length);

/* The name of the function whose key code without a number is keyCode ("nothing" for
   BUTTON_MAP_NOTHING), or NULL for a code that no such function has. */
const char* ButtonFunctionName(unsigned short keyCode);

/* Appends the function that keyCode with argument stands for as a config value ("seek +10",
   "volume-up 5", "play") and returns 1; returns 0, appending nothing, when no function gives
   keyCode. */
int AppendButtonFunction(MessageText* text, unsigned short keyCode, unsigned short argument);

/* The index-th function, in the order of the list; NULL past its end. */
const ButtonFunction* ButtonFunctionAt(unsigned index);

#ifdef __cplusplus
}
#endif

#endif
