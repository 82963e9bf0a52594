/* TCP connection to a LIRC daemon (lircd --listen, WinLIRC), made without blocking the caller
   for longer than the connect time-out and kept up in the background. */
#ifndef ZEDO_IRREMOTE_LIRC_CONNECTION_H
#define ZEDO_IRREMOTE_LIRC_CONNECTION_H

/* Connects to the daemon named by the environment variable ZEDO_LIRC ("host" or "host:port"),
   or to 127.0.0.1:8765 without it. Returns 1 once connected, 0 when the address is unusable or
   nothing accepted the connection within 500 ms. */
int LircConnectionOpen(void);

void LircConnectionClose(void);

/* Takes up to capacity bytes that have arrived, without waiting. Returns the count, 0 when
   nothing is there, -1 when the connection has just been lost. After a loss, later calls try
   to connect again every so often, each attempt carried on over several calls. */
int LircConnectionReceive(char* destination, unsigned capacity);

/* 1 while a connection to the daemon is up. */
int LircConnectionIsUp(void);

#endif
