/* TCP connection to a LIRC server (lircd --listen, WinLIRC). A thread of its own looks the
   server's name up, connects and connects again after a loss, a silent server or a sleep, and
   tells the plugin of each arrival (report_notify.h), so that the caller's thread never waits
   on the network; the caller only reads what has arrived. */
#ifndef ZEDO_IRREMOTE_LIRC_CONNECTION_H
#define ZEDO_IRREMOTE_LIRC_CONNECTION_H

#include "irremote/lirc/lirc_address.h"
#include "irremote/message_text.h"

/* Reads the server's address from the environment variable ZEDO_LIRC ("host", "host:port",
   "[IPv6 address]:port"); without it, takes fileAddress, the settings file's (NULL for none),
   else 127.0.0.1:8765. Starts connecting in the background, to each address of the name in
   turn. Returns 1 when the address is usable, whether or not a server answers yet; 0 when
   ZEDO_LIRC's is not. */
int LircConnectionOpen(const LircAddress* fileAddress);

/* The settings file now gives fileAddress (NULL for none): without ZEDO_LIRC, a connection to
   another address than the one in use is dropped and the new address is connected to, without
   waiting for the old connecting thread. */
void LircConnectionFollowSettings(const LircAddress* fileAddress);

/* Stops connecting and closes the connection. Waits a moment at most for the connecting
   thread: one stuck in a name lookup ends on its own later. */
void LircConnectionClose(void);

/* Takes up to capacity bytes that have arrived, without waiting. Returns the count, 0 when
   nothing is there, -1 when the connection has just been lost (the background thread then
   connects again). */
int LircConnectionReceive(char* destination, unsigned capacity);

/* 1 while a connection to the server is up. */
int LircConnectionIsUp(void);

/* Writes the state of the connection for the user: connected to HOST:PORT, waiting for a
   server at HOST:PORT since when and why, no server (where none ever answered), or what is
   wrong with ZEDO_LIRC; the address is marked when it is the settings file's. */
void LircConnectionDescribe(MessageText* line);

#endif
