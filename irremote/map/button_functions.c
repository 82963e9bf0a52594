/* The remote's functions found by name, as a button map's config lines give them, and by key
   code, as the tool, the status and the display write them back. */
#include "irremote/map/button_functions.h"

#include <stddef.h>

#include "irremote/ascii_text.h"

/* Each lookup walks the table from index 0 until ButtonFunctionAt returns NULL, so the first
   matching row wins. A row can hold up to three key codes, and its argument kind decides which of
   them count. AppendButtonFunction finds the row through ButtonFunctionOfKey, then compares the
   codes again to choose the written form. */
const ButtonFunction* FindButtonFunction(const char* name, unsigned length) {
  unsigned i;
  const ButtonFunction* function;
  for (i = 0; (function = ButtonFunctionAt(i)) != NULL; ++i) {
    if (AsciiNameEquals(function->name, name, length)) return function;
  }
  return NULL;
}

/* An ARGUMENT_OPTIONAL function passes both this test and TakesNumber, so its keyCode and
   keyCodeWithNumber are both in use. */
static int TakesNoNumber(const ButtonFunction* function) {
  return function->argument == ARGUMENT_NONE || function->argument == ARGUMENT_OPTIONAL;
}

static int TakesNumber(const ButtonFunction* function) {
  return function->argument != ARGUMENT_NONE;
}

const char* ButtonFunctionName(unsigned short keyCode) {
  unsigned i;
  const ButtonFunction* function;
  for (i = 0; (function = ButtonFunctionAt(i)) != NULL; ++i) {
    if (TakesNoNumber(function) && function->keyCode == keyCode) return function->name;
  }
  return NULL;
}

static void AppendWithNumber(MessageText* text, const char* name, const char* sign,
                             unsigned short argument) {
  MessageAppend(text, name);
  MessageAppend(text, " ");
  MessageAppend(text, sign);
  MessageAppendNumber(text, argument);
}

const ButtonFunction* ButtonFunctionOfKey(unsigned short keyCode) {
  unsigned i;
  const ButtonFunction* function;
  for (i = 0; (function = ButtonFunctionAt(i)) != NULL; ++i) {
    /* A code is compared only where the argument kind uses it, so whatever an unused field holds
       cannot match, not even for key code 0. */
    if ((TakesNoNumber(function) && function->keyCode == keyCode) ||
        (TakesNumber(function) && function->keyCodeWithNumber == keyCode) ||
        (function->argument == ARGUMENT_SIGNED && function->keyCodeWithMinus == keyCode)) {
      return function;
    }
  }
  return NULL;
}

int AppendButtonFunction(MessageText* text, unsigned short keyCode, unsigned short argument) {
  const ButtonFunction* function = ButtonFunctionOfKey(keyCode);
  const int isSigned = function != NULL && function->argument == ARGUMENT_SIGNED;
  if (function == NULL) return 0;
  if (TakesNoNumber(function) && function->keyCode == keyCode) {
    MessageAppend(text, function->name);
  } else {
    /* For a signed function argument holds only the size, and the key code gives the direction:
       with 10, keyCodeWithMinus gives "seek -10" and keyCodeWithNumber "seek +10". */
    AppendWithNumber(text, function->name,
                     !isSigned                               ? ""
                     : keyCode == function->keyCodeWithMinus ? "-"
                                                             : "+",
                     argument);
  }
  return 1;
}
