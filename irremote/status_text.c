/* The texts of IR_GetStatus: the status lines for the user and a lircrc block for the last
   button received. */
#include "irremote/status_text.h"

#include <stddef.h>
#include <string.h>

#include "irremote/map/button_functions.h"
#include "irremote/message_text.h"

enum { CHOICES_LINE_LENGTH = 80 };

typedef struct TextOutput {
  char* text;
  unsigned size;
  unsigned length;
} TextOutput;

/* An empty output into text, terminated when it has room. */
static TextOutput StartOutput(char* text, unsigned size) {
  TextOutput output;
  output.text = text;
  output.size = size;
  output.length = 0;
  if (size > 0) text[0] = '\0';
  return output;
}

static int IsUtf8Continuation(char c) { return ((unsigned char)c & 0xC0) == 0x80; }

/* Puts what fits of part (UTF-8): a character that does not fit whole is left out whole. */
static void Put(TextOutput* output, const char* part) {
  while (*part != '\0' && output->length + 1 < output->size) {
    output->text[output->length++] = *part++;
  }
  if (IsUtf8Continuation(*part)) {
    while (output->length > 0 && IsUtf8Continuation(output->text[output->length - 1])) {
      --output->length;
    }
    if (output->length > 0) --output->length;
  }
  if (output->size > 0) output->text[output->length] = '\0';
}

static void PutNumber(TextOutput* output, unsigned long number) {
  MessageText digits;
  MessageClear(&digits);
  MessageAppendNumber(&digits, number);
  Put(output, digits.text);
}

/* The binding's function as a config value, with its number ("seek +10"). */
static void PutFunction(TextOutput* output, const ButtonBinding* binding) {
  MessageText function;
  MessageClear(&function);
  if (AppendButtonFunction(&function, binding->keyCode, binding->argument)) {
    Put(output, function.text);
  } else {
    PutNumber(output, binding->keyCode);
  }
}

/* "FILE line N" for a binding of the map file, "built-in buttons" for one of the table. */
static void PutBindingSource(TextOutput* output, const ButtonBinding* binding,
                             const char* mapPath) {
  if (binding->line == 0) {
    Put(output, "built-in buttons");
    return;
  }
  Put(output, mapPath);
  Put(output, " line ");
  PutNumber(output, binding->line);
}

static void PutLastButton(TextOutput* output, const LastReport* last, const char* mapPath) {
  Put(output, "Last button: ");
  if (!last->seen) {
    Put(output, "none received yet");
    return;
  }
  Put(output, last->remote);
  Put(output, " ");
  Put(output, last->button);
  Put(output, ", repeat ");
  PutNumber(output, last->repeat);
  if (!last->hasBinding) {
    Put(output, ": no entry binds it");
    return;
  }
  Put(output, last->passed ? ": " : ": repeat passed over by ");
  PutFunction(output, &last->binding);
  Put(output, " (");
  PutBindingSource(output, &last->binding, mapPath);
  Put(output, ")");
}

static void PutLine(TextOutput* output, const char* line) {
  Put(output, line);
  Put(output, "\r\n");
}

unsigned WriteStatusLines(const StatusSources* sources, char* text, unsigned size) {
  TextOutput output = StartOutput(text, size);
  PutLine(&output, sources->serverLine);
  PutLine(&output, sources->receiverLine);
  PutLine(&output, sources->mapLine);
  if (sources->problemLine[0] != '\0') PutLine(&output, sources->problemLine);
  if (sources->settingsProblemLine[0] != '\0') PutLine(&output, sources->settingsProblemLine);
  PutLastButton(&output, sources->last, sources->mapPath);
  Put(&output, "\r\n");
  return output.length;
}

/* The names of the functions on comment lines of at most CHOICES_LINE_LENGTH characters, so that
   the block pasted into a map stays within its line length. */
static void PutFunctionChoices(TextOutput* output) {
  static const char lead[] = "# config: choose one of";
  unsigned index, lineLength = sizeof lead - 1;
  const ButtonFunction* function;
  Put(output, lead);
  for (index = 0; (function = ButtonFunctionAt(index)) != NULL; ++index) {
    const unsigned nameLength = (unsigned)strlen(function->name);
    if (index > 0) {
      Put(output, ",");
      ++lineLength;
    }
    /* Room for the blank, the name and the comma after it. */
    if (lineLength + nameLength + 2 > CHOICES_LINE_LENGTH) {
      Put(output, "\r\n#");
      lineLength = 1;
    }
    Put(output, " ");
    Put(output, function->name);
    lineLength += nameLength + 1;
  }
  Put(output, "\r\n");
}

unsigned WriteLircrcBlock(const LastReport* last, char* text, unsigned size) {
  TextOutput output = StartOutput(text, size);
  if (!last->seen) return 0;
  if (!last->hasBinding) PutFunctionChoices(&output);
  Put(&output, "begin\r\n    prog   = gen_zedo\r\n    remote = ");
  Put(&output, last->remote);
  Put(&output, "\r\n    button = ");
  Put(&output, last->button);
  Put(&output, "\r\n    config = ");
  if (last->hasBinding) {
    PutFunction(&output, &last->binding);
    Put(&output, "\r\n    repeat = ");
    PutNumber(&output, last->binding.repeat);
    Put(&output, "\r\n    delay  = ");
    PutNumber(&output, last->binding.delay);
  } else {
    Put(&output, "FUNCTION");
  }
  Put(&output, "\r\nend\r\n");
  return output.length;
}
