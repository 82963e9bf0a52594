/* The bindings in force as tab-separated lines. */
#include "irremote/map/bindings_text.h"

#include "irremote/map/button_functions.h"
#include "irremote/message_text.h"

typedef struct LineOutput {
  char* text;
  unsigned size;
  /* The length of the whole lines written. */
  unsigned length;
  /* The end of the line under way; past size - 1 once it does not fit. */
  unsigned lineEnd;
} LineOutput;

static void PutText(LineOutput* output, const char* part) {
  for (; *part != '\0'; ++part, ++output->lineEnd) {
    if (output->lineEnd + 1 < output->size) output->text[output->lineEnd] = *part;
  }
}

static void PutField(LineOutput* output, const char* field) {
  PutText(output, "\t");
  PutText(output, field);
}

static void PutNumberField(LineOutput* output, unsigned long number) {
  MessageText digits;
  MessageClear(&digits);
  MessageAppendNumber(&digits, number);
  PutField(output, digits.text);
}

/* Ends the line under way: kept when it fitted whole, else left out with all after it. */
static int EndLine(LineOutput* output) {
  PutText(output, "\r\n");
  if (output->lineEnd + 1 > output->size) {
    output->lineEnd = output->length;
    return 0;
  }
  output->length = output->lineEnd;
  return 1;
}

/* The binding's function as a map writes its config value ("seek -10"), else its key code. */
static void PutFunctionField(LineOutput* output, const ButtonBinding* binding) {
  MessageText function;
  MessageClear(&function);
  if (AppendButtonFunction(&function, binding->keyCode, binding->argument)) {
    PutField(output, function.text);
  } else {
    PutNumberField(output, binding->keyCode);
  }
}

static int PutBinding(LineOutput* output, const ButtonBinding* binding) {
  PutText(output, binding->remote);
  PutField(output, binding->button);
  PutFunctionField(output, binding);
  PutNumberField(output, binding->repeat);
  PutNumberField(output, binding->delay);
  PutNumberField(output, binding->line);
  return EndLine(output);
}

/* "NAME<TAB>PATH<TAB>present" or "...<TAB>absent". */
static int PutFile(LineOutput* output, const char* name, const FileInForce* file) {
  PutText(output, name);
  PutField(output, file->path);
  PutField(output, file->present ? "present" : "absent");
  return EndLine(output);
}

unsigned WriteBindingsText(const FileInForce* mapFile, const FileInForce* settingsFile,
                           ButtonTable table, char* text, unsigned size) {
  LineOutput output;
  unsigned i = 0;
  if (size == 0) return 0;
  output.text = text;
  output.size = size;
  output.length = 0;
  output.lineEnd = 0;
  if (PutFile(&output, "map", mapFile) && PutFile(&output, "settings", settingsFile)) {
    while (i < table.count && PutBinding(&output, &table.bindings[i])) ++i;
  }
  text[output.length] = '\0';
  return output.length;
}
