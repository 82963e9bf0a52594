/* TCP connection to a LIRC daemon (lircd --listen, WinLIRC), made without blocking the caller
   for longer than the connect time-out and kept up in the background. */
#include "irremote/lirc_connection.h"

/* winsock2.h must come before windows.h. */
/* clang-format off */
#include <winsock2.h>
#include <windows.h>
/* clang-format on */

#include <stdlib.h>
#include <string.h>

enum {
  DEFAULT_PORT = 8765,
  CONNECT_TIMEOUT_MS = 500,
  RECONNECT_INTERVAL_MS = 500,
  ADDRESS_TEXT_SIZE = 256
};

typedef enum ConnectState { CONNECT_DONE, CONNECT_PENDING, CONNECT_FAILED } ConnectState;

static SOCKET daemonSocket = INVALID_SOCKET;
static struct sockaddr_in daemonAddress;
static int winsockStarted;
static int connected;
static int connectionOpen;
static DWORD attemptStartTick;

static int ParsePort(const char* text, u_short* port) {
  char* end;
  long value = strtol(text, &end, 10);
  if (*text < '0' || *text > '9' || *end != '\0' || value < 1 || value > 65535) return 0;
  *port = (u_short)value;
  return 1;
}

static int ResolveHost(const char* host, struct in_addr* address) {
  const struct hostent* entry;
  address->s_addr = inet_addr(host);
  if (address->s_addr != INADDR_NONE) return 1;
  entry = gethostbyname(host);
  if (entry == NULL || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == NULL) return 0;
  memcpy(&address->s_addr, entry->h_addr_list[0], sizeof address->s_addr);
  return 1;
}

/* Reads ZEDO_LIRC, "host" or "host:port", into daemonAddress. */
static int ReadDaemonAddress(void) {
  char text[ADDRESS_TEXT_SIZE];
  char* colon;
  u_short port = DEFAULT_PORT;
  DWORD length = GetEnvironmentVariableA("ZEDO_LIRC", text, sizeof text);
  if (length == 0) strcpy(text, "127.0.0.1");
  if (length >= sizeof text) return 0;
  colon = strrchr(text, ':');
  if (colon != NULL) {
    *colon = '\0';
    if (!ParsePort(colon + 1, &port)) return 0;
  }
  memset(&daemonAddress, 0, sizeof daemonAddress);
  daemonAddress.sin_family = AF_INET;
  daemonAddress.sin_port = htons(port);
  return text[0] != '\0' && ResolveHost(text, &daemonAddress.sin_addr);
}

static void CloseSocket(void) {
  if (daemonSocket != INVALID_SOCKET) closesocket(daemonSocket);
  daemonSocket = INVALID_SOCKET;
  connected = 0;
}

/* Starts a nonblocking connect; the socket stays nonblocking for good. */
static ConnectState StartConnect(void) {
  u_long nonblocking = 1;
  attemptStartTick = GetTickCount();
  daemonSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (daemonSocket == INVALID_SOCKET) return CONNECT_FAILED;
  if (ioctlsocket(daemonSocket, FIONBIO, &nonblocking) != 0) return CONNECT_FAILED;
  if (connect(daemonSocket, (const struct sockaddr*)&daemonAddress, sizeof daemonAddress) == 0) {
    return CONNECT_DONE;
  }
  return WSAGetLastError() == WSAEWOULDBLOCK ? CONNECT_PENDING : CONNECT_FAILED;
}

/* Waits up to timeoutMs for the connect under way to finish. */
static ConnectState AwaitConnect(DWORD timeoutMs) {
  fd_set writable, failed;
  struct timeval timeout;
  int error = 0;
  int errorSize = sizeof error;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(daemonSocket, &writable);
  FD_SET(daemonSocket, &failed);
  timeout.tv_sec = 0;
  timeout.tv_usec = (long)timeoutMs * 1000;
  if (select(0, NULL, &writable, &failed, &timeout) == SOCKET_ERROR) return CONNECT_FAILED;
  if (FD_ISSET(daemonSocket, &failed)) return CONNECT_FAILED;
  if (!FD_ISSET(daemonSocket, &writable)) return CONNECT_PENDING;
  if (getsockopt(daemonSocket, SOL_SOCKET, SO_ERROR, (char*)&error, &errorSize) != 0) {
    return CONNECT_FAILED;
  }
  return error == 0 ? CONNECT_DONE : CONNECT_FAILED;
}

/* Carries a connect attempt one step on: never waits, gives up after the connect time-out. */
static void AdvanceConnect(void) {
  ConnectState state;
  if (daemonSocket == INVALID_SOCKET) {
    if (GetTickCount() - attemptStartTick < RECONNECT_INTERVAL_MS) return;
    state = StartConnect();
  } else {
    state = AwaitConnect(0);
  }
  if (state == CONNECT_DONE) connected = 1;
  if (state == CONNECT_FAILED) CloseSocket();
  if (state == CONNECT_PENDING && GetTickCount() - attemptStartTick >= CONNECT_TIMEOUT_MS) {
    CloseSocket();
  }
}

int LircConnectionOpen(void) {
  WSADATA winsockData;
  ConnectState state;
  LircConnectionClose();
  if (WSAStartup(MAKEWORD(2, 2), &winsockData) != 0) return 0;
  winsockStarted = 1;
  if (!ReadDaemonAddress()) {
    LircConnectionClose();
    return 0;
  }
  state = StartConnect();
  if (state == CONNECT_PENDING) state = AwaitConnect(CONNECT_TIMEOUT_MS);
  if (state != CONNECT_DONE) {
    LircConnectionClose();
    return 0;
  }
  connected = 1;
  connectionOpen = 1;
  return 1;
}

void LircConnectionClose(void) {
  CloseSocket();
  connectionOpen = 0;
  if (winsockStarted) WSACleanup();
  winsockStarted = 0;
}

int LircConnectionReceive(char* destination, unsigned capacity) {
  int received;
  if (!connectionOpen) return 0;
  if (!connected) {
    AdvanceConnect();
    if (!connected) return 0;
  }
  received = recv(daemonSocket, destination, (int)capacity, 0);
  if (received > 0) return received;
  if (received == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) return 0;
  CloseSocket();
  attemptStartTick = GetTickCount();
  return -1;
}

int LircConnectionIsUp(void) { return connected; }
