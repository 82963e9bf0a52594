/* A report taken for learning as text. */
#include "irremote/presses/learned_press_text.h"

#include <string.h>

#include "irremote/lirc/lirc_line_buffer.h"
#include "irremote/message_text.h"

/* Appends a name of the report (not terminated; a source's names come from one line). */
static void AppendName(MessageText* text, const char* name, unsigned length) {
  char copy[LIRC_MAX_LINE_LENGTH + 1];
  if (length > LIRC_MAX_LINE_LENGTH) length = LIRC_MAX_LINE_LENGTH;
  memcpy(copy, name, length);
  copy[length] = '\0';
  MessageAppend(text, copy);
}

static int IsUtf8Continuation(char c) { return ((unsigned char)c & 0xC0) == 0x80; }

unsigned WriteLearnedPress(const RemoteReport* report, char* text, unsigned size) {
  MessageText whole;
  unsigned length;
  MessageClear(&whole);
  AppendName(&whole, report->remote, report->remoteLength);
  MessageAppend(&whole, "\t");
  AppendName(&whole, report->button, report->buttonLength);
  MessageAppend(&whole, "\t");
  MessageAppendNumber(&whole, report->repeat);
  length = whole.length;
  if (length > size - 1) {
    length = size - 1;
    while (length > 0 && IsUtf8Continuation(whole.text[length])) --length;
  }
  memcpy(text, whole.text, length);
  text[length] = '\0';
  return length;
}
