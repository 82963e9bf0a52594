/* Turns the bytes a LIRC daemon sends into reports of buttons, skipping the daemon's reply
   blocks (BEGIN ... END, as after a SIGHUP): the report source of the LIRC server. */
#include "irremote/lirc/lirc_report_reader.h"

#include "irremote/ascii_text.h"
#include "irremote/lirc/lirc_line_parser.h"

void LircReportReaderReset(LircReportReader* reader, LircReceiveFunction receive) {
  LircLineBufferReset(&reader->lines);
  reader->inReplyBlock = 0;
  reader->receivesLeft = 0;
  reader->receive = receive;
}

void LircReportReaderAllowReceives(LircReportReader* reader, unsigned count) {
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

/* The report that the reader's line gives, outside a reply block; keeps track of the blocks. */
static int ReportOfLine(LircReportReader* reader, unsigned length, RemoteReport* report) {
  if (reader->inReplyBlock) {
    reader->inReplyBlock = !LineIs(reader->line, length, "END");
    return 0;
  }
  if (LineIs(reader->line, length, "BEGIN")) {
    reader->inReplyBlock = 1;
    return 0;
  }
  return LircParseLine(reader->line, length, report);
}

/* One read from the daemon into the line buffer; 0 when nothing came. A lost connection cuts
   off the line that was coming in, and any reply block. */
static int ReceiveOnce(LircReportReader* reader) {
  unsigned room;
  char* space;
  int count;
  if (reader->receivesLeft == 0) return 0;
  --reader->receivesLeft;
  space = LircLineBufferFreeSpace(&reader->lines, &room);
  count = reader->receive(space, room);
  if (count > 0) LircLineBufferCommit(&reader->lines, (unsigned)count);
  if (count < 0) {
    LircLineBufferReset(&reader->lines);
    reader->inReplyBlock = 0;
  }
  return count > 0;
}

int LircNextReport(void* source, RemoteReport* report) {
  LircReportReader* reader = (LircReportReader*)source;
  int length;
  for (;;) {
    while ((length = LircLineBufferTakeLine(&reader->lines, reader->line)) >= 0) {
      if (ReportOfLine(reader, (unsigned)length, report)) return 1;
    }
    if (!ReceiveOnce(reader)) return 0;
  }
}
