/* The state of the LIRC server connection as the user sees it, and its status line. */
#ifndef ZEDO_IRREMOTE_LIRC_SERVER_STATUS_H
#define ZEDO_IRREMOTE_LIRC_SERVER_STATUS_H

#include "irremote/lirc/lirc_address.h"
#include "irremote/message_text.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Why the last connection ended or the last try failed. */
typedef enum LircServerReason {
  LIRC_REASON_NONE,
  LIRC_REASON_REFUSED,
  LIRC_REASON_NO_ANSWER,
  LIRC_REASON_NAME_UNKNOWN,
  LIRC_REASON_CLOSED,
  LIRC_REASON_RESET,
  LIRC_REASON_SILENT,
  LIRC_REASON_SLEPT,
  /* Any other socket error, by its code. */
  LIRC_REASON_ERROR,
  /* WSAStartup failed with the code: nothing is tried. */
  LIRC_REASON_NO_SOCKETS
} LircServerReason;

typedef struct LircServerState {
  int up;
  int everConnected;
  LircServerReason reason;
  unsigned long errorCode;
  /* Local time at which the wait began. */
  unsigned short sinceHour, sinceMinute, sinceSecond;
} LircServerState;

/* Writes "Server: ..." for the server at address in state: connected, no server yet (none
   ever answered) while the tries go on, or waiting for it since the connection ended; the
   address is followed by "from settings.ini" when it is the settings file's. */
void LircDescribeServer(const LircServerState* state, const LircAddress* address, int fromSettings,
                        MessageText* line);

#ifdef __cplusplus
}
#endif

#endif
