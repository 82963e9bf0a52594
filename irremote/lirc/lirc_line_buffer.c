/* Bounded buffer that collects the bytes a LIRC daemon sends and cuts them into lines. */
#include "irremote/lirc/lirc_line_buffer.h"

#include <string.h>

/* Received bytes are written straight into the free space, committed, then taken out line by line
   until -1. Taking all lines before the next receive keeps room free. */
void LircLineBufferReset(LircLineBuffer* buffer) {
  buffer->length = 0;
  buffer->droppingLongLine = 0;
}

char* LircLineBufferFreeSpace(LircLineBuffer* buffer, unsigned* size) {
  *size = LIRC_BUFFER_SIZE - buffer->length;
  return buffer->bytes + buffer->length;
}

void LircLineBufferCommit(LircLineBuffer* buffer, unsigned count) {
  unsigned room = LIRC_BUFFER_SIZE - buffer->length;
  /* With 500 bytes held, a count of 20 adds only 12. */
  buffer->length += count < room ? count : room;
}

static void DropFront(LircLineBuffer* buffer, unsigned count) {
  memmove(buffer->bytes, buffer->bytes + count, buffer->length - count);
  buffer->length -= count;
}

static int FindLineFeed(const LircLineBuffer* buffer) {
  const char* found = (const char*)memchr(buffer->bytes, '\n', buffer->length);
  return found ? (int)(found - buffer->bytes) : -1;
}

int LircLineBufferTakeLine(LircLineBuffer* buffer, char* line) {
  int end;
  while ((end = FindLineFeed(buffer)) >= 0) {
    /* While dropping, even a short piece is the tail of an over-long line and is discarded with
       its line feed. */
    int keep = !buffer->droppingLongLine && end <= LIRC_MAX_LINE_LENGTH;
    if (keep) memcpy(line, buffer->bytes, (unsigned)end);
    buffer->droppingLongLine = 0;
    DropFront(buffer, (unsigned)end + 1);
    if (keep) return end;
  }
  /* 256 bytes without a line feed are already too long; 255 may still become a line. */
  if (buffer->droppingLongLine || buffer->length > LIRC_MAX_LINE_LENGTH) {
    buffer->length = 0;
    buffer->droppingLongLine = 1;
  }
  return -1;
}
