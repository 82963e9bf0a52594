/* Turns the bytes a LIRC daemon sends into the button presses that a button table lets
   through, skipping the daemon's reply blocks (BEGIN ... END, as after a SIGHUP). */
#ifndef ZEDO_IRREMOTE_LIRC_PRESS_READER_H
#define ZEDO_IRREMOTE_LIRC_PRESS_READER_H

#include "irremote/button_map.h"
#include "irremote/lirc_line_buffer.h"
#include "irremote/remote_press.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Takes up to capacity bytes that have arrived, without waiting: the count, 0 when nothing
   is there, -1 when the connection has just been lost. */
typedef int (*LircReceiveFunction)(char* destination, unsigned capacity);

/* The longest remote or button name kept for the last report; longer ones are cut. */
#define LIRC_REPORTED_NAME_SIZE 64

/* The last report of a button that the daemon sent, and what the button table made of it. */
typedef struct LircLastReport {
  int seen;
  char remote[LIRC_REPORTED_NAME_SIZE];
  char button[LIRC_REPORTED_NAME_SIZE];
  unsigned long repeat;
  /* 1: a binding let it through; 0 with a binding: the first binding that names the button
     held this repeat back; no binding: none names it. */
  int passed;
  int hasBinding;
  ButtonBinding binding;
} LircLastReport;

typedef struct LircPressReader {
  LircLineBuffer lines;
  int inReplyBlock;
  unsigned receivesLeft;
  LircLastReport last;
} LircPressReader;

/* Empties the reader; its last report is kept. */
void LircPressReaderReset(LircPressReader* reader);

/* Lets the reader receive at most count times from now on, which bounds the work of one
   poll when the daemon sends faster than it is read. */
void LircPressReaderAllowReceives(LircPressReader* reader, unsigned count);

/* The next press that table lets through, from what is already held or can be received now;
   0 when there is none. */
int LircReadPress(LircPressReader* reader, ButtonTable table, LircReceiveFunction receive,
                  RemotePress* press);

#ifdef __cplusplus
}
#endif

#endif
