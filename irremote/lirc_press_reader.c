/* Turns the bytes a LIRC daemon sends into the button presses that a button table lets
   through, skipping the daemon's reply blocks (BEGIN ... END, as after a SIGHUP). */
#include "irremote/lirc_press_reader.h"

#include <stddef.h>

#include "irremote/ascii_text.h"
#include "irremote/button_lookup.h"
#include "irremote/lirc_line_parser.h"

void LircPressReaderReset(LircPressReader* reader) {
  LircLineBufferReset(&reader->lines);
  reader->inReplyBlock = 0;
  reader->receivesLeft = 0;
}

void LircPressReaderAllowReceives(LircPressReader* reader, unsigned count) {
  reader->receivesLeft = count;
}

/* 1 when the line, without trailing blanks, is word. */
static int LineIs(const char* line, unsigned length, const char* word) {
  while (length > 0 && AsciiIsBlank(line[length - 1])) --length;
  while (length > 0 && *word != '\0' && *line == *word) {
    ++line;
    ++word;
    --length;
  }
  return length == 0 && *word == '\0';
}

static void CopyName(char* destination, const char* name, unsigned length) {
  unsigned i;
  if (length >= LIRC_REPORTED_NAME_SIZE) length = LIRC_REPORTED_NAME_SIZE - 1;
  for (i = 0; i < length; ++i) destination[i] = name[i];
  destination[length] = '\0';
}

/* Keeps report as the last one, with binding (NULL when none let it through). */
static void RecordReport(LircLastReport* last, const LircReport* report, ButtonTable table,
                         const ButtonBinding* binding) {
  const ButtonBinding* named = binding;
  if (named == NULL) {
    named = FindButtonBindingByName(table, report->remote, report->remoteLength, report->button,
                                    report->buttonLength);
  }
  last->seen = 1;
  CopyName(last->remote, report->remote, report->remoteLength);
  CopyName(last->button, report->button, report->buttonLength);
  last->repeat = report->repeat;
  last->passed = binding != NULL;
  last->hasBinding = named != NULL;
  if (named != NULL) last->binding = *named;
  last->binding.remote = NULL;
  last->binding.button = NULL;
}

/* The press that line gives, outside a reply block; keeps track of the blocks. */
static int PressOfLine(LircPressReader* reader, const char* line, unsigned length,
                       ButtonTable table, RemotePress* press) {
  LircReport report;
  const ButtonBinding* binding;
  if (reader->inReplyBlock) {
    reader->inReplyBlock = !LineIs(line, length, "END");
    return 0;
  }
  if (LineIs(line, length, "BEGIN")) {
    reader->inReplyBlock = 1;
    return 0;
  }
  if (!LircParseLine(line, length, &report)) return 0;
  binding = FindButtonBinding(table, report.remote, report.remoteLength, report.button,
                              report.buttonLength, report.repeat);
  RecordReport(&reader->last, &report, table, binding);
  if (binding == 0) return 0;
  press->keyCode = binding->keyCode;
  press->repeat = report.repeat;
  press->binding = binding;
  return 1;
}

/* One read from the daemon into the line buffer; 0 when nothing came. A lost connection cuts
   off the line that was coming in, and any reply block. */
static int ReceiveOnce(LircPressReader* reader, LircReceiveFunction receive) {
  unsigned room;
  char* space;
  int count;
  if (reader->receivesLeft == 0) return 0;
  --reader->receivesLeft;
  space = LircLineBufferFreeSpace(&reader->lines, &room);
  count = receive(space, room);
  if (count > 0) LircLineBufferCommit(&reader->lines, (unsigned)count);
  if (count < 0) {
    LircLineBufferReset(&reader->lines);
    reader->inReplyBlock = 0;
  }
  return count > 0;
}

int LircReadPress(LircPressReader* reader, ButtonTable table, LircReceiveFunction receive,
                  RemotePress* press) {
  char line[LIRC_MAX_LINE_LENGTH];
  int length;
  for (;;) {
    while ((length = LircLineBufferTakeLine(&reader->lines, line)) >= 0) {
      if (PressOfLine(reader, line, (unsigned)length, table, press)) return 1;
    }
    if (!ReceiveOnce(reader, receive)) return 0;
  }
}
