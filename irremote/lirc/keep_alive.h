/* TCP keep-alive probes on the LIRC server's connection, so that a server gone silent (a power
   cut, Wi-Fi gone: no FIN, no RST) is noticed; neither lircd nor WinLIRC sends anything of its
   own, and the system sends the probes without the server's own doing. */
#ifndef ZEDO_IRREMOTE_KEEP_ALIVE_H
#define ZEDO_IRREMOTE_KEEP_ALIVE_H

/* clang-format off */
#include <winsock2.h>
#include <mstcpip.h>
/* clang-format on */

#ifdef __cplusplus
extern "C" {
#endif

/* The first probe after this much silence, then one each interval. Unanswered, the system
   gives up after 9 probes (Linux, and Wine on it) or 10 (Windows): a silent server is noticed
   within 15 s. */
#define KEEP_ALIVE_IDLE_MS 5000
#define KEEP_ALIVE_INTERVAL_MS 1000

/* The probes' settings as SIO_KEEPALIVE_VALS takes them. */
void KeepAliveValues(struct tcp_keepalive* values);

/* Starts the probes on the socket with those settings; 0 when the system refuses them. */
int StartKeepAlive(SOCKET socketHandle);

#ifdef __cplusplus
}
#endif

#endif
