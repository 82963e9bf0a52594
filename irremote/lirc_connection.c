/* TCP connection to a LIRC server (lircd --listen, WinLIRC). A thread of its own looks the
   server's name up, connects and connects again after a loss, so that the caller's thread
   never waits on the network; the caller only reads what has arrived.

   The connecting thread and the caller share a LircLink, freed by whichever lets go of it
   last. The thread holds a reference on this module too, so that a thread stuck in a name
   lookup after IR_Close can still end in code that is mapped. */
#include "irremote/lirc_connection.h"

/* winsock2.h must come before windows.h. */
/* clang-format off */
#include <winsock2.h>
#include <windows.h>
/* clang-format on */

#include <string.h>

#include "irremote/lirc_address.h"

enum {
  /* A connect that nobody answers (a full accept queue) is given up after this. */
  CONNECT_TIMEOUT_MS = 2000,
  /* Pause between a failed try and the next. */
  RETRY_INTERVAL_MS = 500,
  /* How long closing waits for the connecting thread to end. */
  CLOSE_WAIT_MS = 500,
  ADDRESS_TEXT_SIZE = 300
};

typedef struct LircLink {
  LONG references;
  CRITICAL_SECTION lock;
  /* Set once, when the connection is closed. */
  HANDLE stopEvent;
  /* Set by the caller's thread when it has lost the connection. */
  HANDLE lostEvent;
  LircAddress address;
  HMODULE module;
  /* Under lock: a connected socket not yet taken by the caller, the state for the user. */
  SOCKET handedOver;
  int up;
  SYSTEMTIME waitingSince;
} LircLink;

static LircLink* link;
static HANDLE connectorThread;
static SOCKET activeSocket = INVALID_SOCKET;
static char addressText[ADDRESS_TEXT_SIZE];
static const char* addressProblem;

static void ReleaseLink(LircLink* shared) {
  if (InterlockedDecrement(&shared->references) != 0) return;
  if (shared->handedOver != INVALID_SOCKET) closesocket(shared->handedOver);
  CloseHandle(shared->stopEvent);
  CloseHandle(shared->lostEvent);
  DeleteCriticalSection(&shared->lock);
  HeapFree(GetProcessHeap(), 0, shared);
}

static void MarkWaiting(LircLink* shared) {
  EnterCriticalSection(&shared->lock);
  shared->up = 0;
  GetLocalTime(&shared->waitingSince);
  LeaveCriticalSection(&shared->lock);
}

static int Stopping(const LircLink* shared) {
  return WaitForSingleObject(shared->stopEvent, 0) == WAIT_OBJECT_0;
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

/* Waits for the connect under way on socket, or for the stop; 1 once connected. */
static int AwaitConnect(LircLink* shared, SOCKET socket, WSAEVENT connectEvent) {
  HANDLE waits[2];
  WSANETWORKEVENTS events;
  waits[0] = shared->stopEvent;
  waits[1] = connectEvent;
  if (WaitForMultipleObjects(2, waits, FALSE, CONNECT_TIMEOUT_MS) != WAIT_OBJECT_0 + 1) return 0;
  if (WSAEnumNetworkEvents(socket, connectEvent, &events) != 0) return 0;
  return (events.lNetworkEvents & FD_CONNECT) != 0 && events.iErrorCode[FD_CONNECT_BIT] == 0;
}

/* One try: look the name up and connect. A connected socket, nonblocking, or INVALID_SOCKET. */
static SOCKET ConnectOnce(LircLink* shared) {
  struct sockaddr_in target;
  SOCKET socketHandle;
  WSAEVENT connectEvent;
  u_long nonblocking = 1;
  int connected = 0;
  memset(&target, 0, sizeof target);
  target.sin_family = AF_INET;
  target.sin_port = htons(shared->address.port);
  if (!ResolveHost(shared->address.host, &target.sin_addr) || Stopping(shared)) {
    return INVALID_SOCKET;
  }
  socketHandle = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socketHandle == INVALID_SOCKET) return INVALID_SOCKET;
  connectEvent = WSACreateEvent();
  if (connectEvent != WSA_INVALID_EVENT &&
      WSAEventSelect(socketHandle, connectEvent, FD_CONNECT) == 0) {
    if (connect(socketHandle, (const struct sockaddr*)&target, sizeof target) == 0) {
      connected = 1;
    } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
      connected = AwaitConnect(shared, socketHandle, connectEvent);
    }
    WSAEventSelect(socketHandle, NULL, 0);
  }
  if (connectEvent != WSA_INVALID_EVENT) WSACloseEvent(connectEvent);
  if (connected && ioctlsocket(socketHandle, FIONBIO, &nonblocking) == 0) return socketHandle;
  closesocket(socketHandle);
  return INVALID_SOCKET;
}

static void HandOver(LircLink* shared, SOCKET socketHandle) {
  EnterCriticalSection(&shared->lock);
  shared->handedOver = socketHandle;
  shared->up = 1;
  LeaveCriticalSection(&shared->lock);
}

/* Returns when the caller has lost the connection (then 1) or the link is stopped (0). */
static int AwaitLoss(LircLink* shared) {
  HANDLE waits[2];
  waits[0] = shared->stopEvent;
  waits[1] = shared->lostEvent;
  return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
}

static DWORD WINAPI ConnectorMain(LPVOID parameter) {
  LircLink* shared = (LircLink*)parameter;
  HMODULE module = shared->module;
  WSADATA winsockData;
  int winsockStarted = WSAStartup(MAKEWORD(2, 2), &winsockData) == 0;
  while (winsockStarted && !Stopping(shared)) {
    SOCKET socketHandle = ConnectOnce(shared);
    if (socketHandle != INVALID_SOCKET) {
      HandOver(shared, socketHandle);
      if (!AwaitLoss(shared)) break;
      MarkWaiting(shared);
    } else {
      WaitForSingleObject(shared->stopEvent, RETRY_INTERVAL_MS);
    }
  }
  if (winsockStarted) WSACleanup();
  ReleaseLink(shared);
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

static LircLink* NewLink(const LircAddress* address) {
  LircLink* shared = (LircLink*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof *shared);
  if (shared == NULL) return NULL;
  shared->references = 2;
  shared->address = *address;
  shared->handedOver = INVALID_SOCKET;
  InitializeCriticalSection(&shared->lock);
  shared->stopEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->lostEvent = CreateEventA(NULL, FALSE, FALSE, NULL);
  GetLocalTime(&shared->waitingSince);
  return shared;
}

/* Starts the connecting thread on a new link; 0 when the system refuses. */
static int StartConnector(const LircAddress* address) {
  LircLink* shared = NewLink(address);
  if (shared == NULL) return 0;
  if (shared->stopEvent == NULL || shared->lostEvent == NULL ||
      !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)(void*)ConnectorMain,
                          &shared->module)) {
    shared->references = 1;
    ReleaseLink(shared);
    return 0;
  }
  connectorThread = CreateThread(NULL, 0, ConnectorMain, shared, 0, NULL);
  if (connectorThread == NULL) {
    FreeLibrary(shared->module);
    shared->references = 1;
    ReleaseLink(shared);
    return 0;
  }
  link = shared;
  return 1;
}

static void ReadAddressText(void) {
  DWORD length = GetEnvironmentVariableA("ZEDO_LIRC", addressText, sizeof addressText);
  if (length == 0) strcpy(addressText, LIRC_DEFAULT_HOST);
  if (length >= sizeof addressText) addressText[sizeof addressText - 1] = '\0';
}

int LircConnectionOpen(void) {
  LircAddress address;
  LircConnectionClose();
  ReadAddressText();
  addressProblem = LircParseAddress(addressText, &address);
  if (addressProblem == NULL && strlen(addressText) >= LIRC_HOST_SIZE + 6) {
    addressProblem = "it is longer than 261 characters";
  }
  if (addressProblem != NULL) return 0;
  return StartConnector(&address);
}

void LircConnectionClose(void) {
  if (activeSocket != INVALID_SOCKET) closesocket(activeSocket);
  activeSocket = INVALID_SOCKET;
  if (link == NULL) return;
  SetEvent(link->stopEvent);
  WaitForSingleObject(connectorThread, CLOSE_WAIT_MS);
  CloseHandle(connectorThread);
  connectorThread = NULL;
  ReleaseLink(link);
  link = NULL;
}

/* Takes the socket that the connecting thread has made, if any. */
static int TakeHandedOver(void) {
  EnterCriticalSection(&link->lock);
  activeSocket = link->handedOver;
  link->handedOver = INVALID_SOCKET;
  LeaveCriticalSection(&link->lock);
  return activeSocket != INVALID_SOCKET;
}

int LircConnectionReceive(char* destination, unsigned capacity) {
  int received;
  if (link == NULL) return 0;
  if (activeSocket == INVALID_SOCKET && !TakeHandedOver()) return 0;
  received = recv(activeSocket, destination, (int)capacity, 0);
  if (received > 0) return received;
  if (received == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) return 0;
  closesocket(activeSocket);
  activeSocket = INVALID_SOCKET;
  MarkWaiting(link);
  SetEvent(link->lostEvent);
  return -1;
}

int LircConnectionIsUp(void) {
  int up;
  if (link == NULL) return 0;
  EnterCriticalSection(&link->lock);
  up = link->up;
  LeaveCriticalSection(&link->lock);
  return up;
}

static void AppendServer(MessageText* line, const LircAddress* address) {
  MessageAppend(line, address->host);
  MessageAppend(line, ":");
  MessageAppendNumber(line, address->port);
}

void LircConnectionDescribe(MessageText* line) {
  SYSTEMTIME since;
  int up;
  MessageClear(line);
  MessageAppend(line, "Server: ");
  if (addressProblem != NULL) {
    MessageAppend(line, "ZEDO_LIRC ");
    MessageAppendQuoted(line, addressText, (unsigned)strlen(addressText));
    MessageAppend(line, " cannot be used: ");
    MessageAppend(line, addressProblem);
    return;
  }
  if (link == NULL) {
    MessageAppend(line, "closed");
    return;
  }
  EnterCriticalSection(&link->lock);
  up = link->up;
  since = link->waitingSince;
  LeaveCriticalSection(&link->lock);
  MessageAppend(line, up ? "connected to " : "waiting for a LIRC server at ");
  AppendServer(line, &link->address);
  if (up) return;
  MessageAppend(line, " since ");
  MessageAppendClockTime(line, since.wHour, since.wMinute, since.wSecond);
}
