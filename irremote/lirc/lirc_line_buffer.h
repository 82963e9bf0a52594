/* Bounded buffer that collects the bytes a LIRC daemon sends and cuts them into lines. */
#ifndef ZEDO_IRREMOTE_LIRC_LINE_BUFFER_H
#define ZEDO_IRREMOTE_LIRC_LINE_BUFFER_H

#ifdef __cplusplus
extern "C" {
#endif

/* Longest line kept, without its line feed; longer lines are dropped whole. */
#define LIRC_MAX_LINE_LENGTH 255
#define LIRC_BUFFER_SIZE 512

typedef struct LircLineBuffer {
  char bytes[LIRC_BUFFER_SIZE];
  unsigned length;
  /* Set while the rest of an over-long line is being dropped up to its line feed. */
  int droppingLongLine;
} LircLineBuffer;

void LircLineBufferReset(LircLineBuffer* buffer);

/* Where newly received bytes go; *size is set to the room there (at least
   LIRC_BUFFER_SIZE - LIRC_MAX_LINE_LENGTH once no complete line is left). */
char* LircLineBufferFreeSpace(LircLineBuffer* buffer, unsigned* size);

/* Counts count bytes written at the free space as received. */
void LircLineBufferCommit(LircLineBuffer* buffer, unsigned count);

/* Moves the oldest complete line, without its line feed, into line (room for
   LIRC_MAX_LINE_LENGTH bytes) and returns its length; -1 when no complete line is held. */
int LircLineBufferTakeLine(LircLineBuffer* buffer, char* line);

#ifdef __cplusplus
}
#endif

#endif
