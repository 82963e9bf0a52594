/* Turns the bytes a LIRC daemon sends into reports of buttons, skipping the daemon's reply
   blocks (BEGIN ... END, as after a SIGHUP): the report source of the LIRC server. */
#ifndef ZEDO_IRREMOTE_LIRC_REPORT_READER_H
#define ZEDO_IRREMOTE_LIRC_REPORT_READER_H

#include "irremote/lirc/lirc_line_buffer.h"
#include "irremote/presses/remote_report.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Takes up to capacity bytes that have arrived, without waiting: the count, 0 when nothing
   is there, -1 when the connection has just been lost. */
typedef int (*LircReceiveFunction)(char* destination, unsigned capacity);

typedef struct LircReportReader {
  LircLineBuffer lines;
  int inReplyBlock;
  unsigned receivesLeft;
  LircReceiveFunction receive;
  /* The line of the last report, which its names point into. */
  char line[LIRC_MAX_LINE_LENGTH];
} LircReportReader;

/* Empties the reader, which then receives through receive. */
void LircReportReaderReset(LircReportReader* reader, LircReceiveFunction receive);

/* Lets the reader receive at most count times from now on, which bounds the work of one
   poll when the daemon sends faster than it is read. */
void LircReportReaderAllowReceives(LircReportReader* reader, unsigned count);

/* A NextReportFunction on a LircReportReader: the next report from what is already held or
   can be received now. */
int LircNextReport(void* reader, RemoteReport* report);

#ifdef __cplusplus
}
#endif

#endif
