/* A binding's function as the tool prints it. */
#include "tools/zedo-buttons/function_text.h"

#include "irremote/map/button_functions.h"

const char* FunctionText(const ButtonBinding* binding, MessageText* text) {
  MessageClear(text);
  if (!AppendButtonFunction(text, binding->keyCode, binding->argument)) {
    MessageAppendNumber(text, binding->keyCode);
  }
  return text->text;
}
