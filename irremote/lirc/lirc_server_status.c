/* The state of the LIRC server connection as the user sees it, and its status line. */
#include "irremote/lirc/lirc_server_status.h"

#include <stddef.h>

/* Words for the reason, or NULL for one that has words of its own. */
static const char* ReasonText(LircServerReason reason) {
  switch (reason) {
    case LIRC_REASON_REFUSED:
      return "the connection was refused";
    case LIRC_REASON_NO_ANSWER:
      return "no answer within 2 s";
    case LIRC_REASON_NAME_UNKNOWN:
      return "the name was not found";
    case LIRC_REASON_CLOSED:
      return "the server closed the connection";
    case LIRC_REASON_RESET:
      return "the connection was reset";
    case LIRC_REASON_SILENT:
      return "the server stopped answering";
    case LIRC_REASON_SLEPT:
      return "the computer was asleep";
    default:
      return NULL;
  }
}

static void AppendReason(MessageText* line, const LircServerState* state) {
  const char* text = ReasonText(state->reason);
  if (state->reason == LIRC_REASON_NONE) return;
  MessageAppend(line, " (");
  if (text != NULL) {
    MessageAppend(line, text);
  } else {
    MessageAppend(line, "error ");
    MessageAppendNumber(line, state->errorCode);
  }
  MessageAppend(line, ")");
}

static void AppendAddress(MessageText* line, const LircAddress* address, int fromSettings) {
  LircAppendAddress(line, address);
  if (fromSettings) MessageAppend(line, " from settings.ini");
}

/* Until a server has answered once, none may be meant to be there (a user of the Media Center
   receiver alone): the line says so from the start, without a fault, and names a reason only
   when it points at the address (a name not found, no answer). */
static void AppendNoServerYet(MessageText* line, const LircServerState* state) {
  MessageAppend(line, " yet; still trying");
  if (state->reason == LIRC_REASON_NONE || state->reason == LIRC_REASON_REFUSED) {
    MessageAppend(line, " (none is needed for the Media Center receiver)");
  } else {
    AppendReason(line, state);
  }
}

void LircDescribeServer(const LircServerState* state, const LircAddress* address, int fromSettings,
                        MessageText* line) {
  MessageClear(line);
  if (state->up) {
    MessageAppend(line, "Server: connected to ");
    AppendAddress(line, address, fromSettings);
  } else if (state->reason == LIRC_REASON_NO_SOCKETS) {
    MessageAppend(line, "Server: Windows sockets did not start (error ");
    MessageAppendNumber(line, state->errorCode);
    MessageAppend(line, "), so no LIRC server is tried");
  } else if (!state->everConnected) {
    MessageAppend(line, "Server: no LIRC server at ");
    AppendAddress(line, address, fromSettings);
    AppendNoServerYet(line, state);
  } else {
    MessageAppend(line, "Server: waiting for a LIRC server at ");
    AppendAddress(line, address, fromSettings);
    MessageAppend(line, " since ");
    MessageAppendClockTime(line, state->sinceHour, state->sinceMinute, state->sinceSecond);
    AppendReason(line, state);
  }
}
