/* TCP keep-alive probes on the LIRC server's connection. */
#include "irremote/lirc/keep_alive.h"

/* Fills in the probe timing and applies it to one socket through Winsock. */
void KeepAliveValues(struct tcp_keepalive* values) {
  values->onoff = 1;
  values->keepalivetime = KEEP_ALIVE_IDLE_MS;
  values->keepaliveinterval = KEEP_ALIVE_INTERVAL_MS;
}

int StartKeepAlive(SOCKET socketHandle) {
  struct tcp_keepalive values;
  DWORD returned = 0;
  KeepAliveValues(&values);
  /* WSAIoctl returns 0 on success, which the comparison turns into 1. */
  return WSAIoctl(socketHandle, SIO_KEEPALIVE_VALS, &values, sizeof values, NULL, 0, &returned,
                  NULL, NULL) == 0;
}
