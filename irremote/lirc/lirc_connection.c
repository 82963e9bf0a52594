/* TCP connection to a LIRC server (lircd --listen, WinLIRC). A thread of its own looks the
   server's name up, connects and connects again after a loss, so that the caller's thread
   never waits on the network; the caller only reads what has arrived.

   The connecting thread owns the socket: it alone closes it. The caller receives from it under
   the link's lock and, on a loss, lets go of it and tells the thread; the thread takes it back
   under the lock when the computer has slept. While connected the thread waits on the socket's
   events, tells the plugin of each arrival (report_notify.h), keeps TCP keep-alive probes
   going, so that a server gone silent is noticed, and watches the clocks for a sleep.

   The connecting thread and the caller share a LircLink, freed by whichever lets go of it
   last. The thread holds a reference on this module too, so that a thread stuck in a name
   lookup after IR_Close can still end in code that is mapped. */
#include "irremote/lirc/lirc_connection.h"

/* winsock2.h must come before windows.h. */
/* clang-format off */
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
/* clang-format on */

#include <string.h>

#include "irremote/library_thread.h"
#include "irremote/lirc/keep_alive.h"
#include "irremote/lirc/lirc_address.h"
#include "irremote/lirc/lirc_server_status.h"
#include "irremote/lirc/sleep_detector.h"
#include "irremote/presses/report_notify.h"

enum {
  /* A connect that nobody answers (a full accept queue, packets dropped) is given up after
     this. */
  CONNECT_TIMEOUT_MS = 2000,
  /* Pause after a failed try or a loss before the next try. */
  RETRY_INTERVAL_MS = 500,
  /* How long closing waits for the connecting thread to end. */
  CLOSE_WAIT_MS = 500,
  /* How often the connected thread compares the clocks for a sleep. */
  SLEEP_CHECK_MS = 1000,
  ADDRESS_TEXT_SIZE = 300
};

typedef enum ConnectionEnd { END_LOST, END_SLEPT, END_STOPPED } ConnectionEnd;

typedef BOOL(WINAPI* UnbiasedTimeFunction)(PULONGLONG unbiasedTime);

typedef struct LircLink {
  LONG references;
  CRITICAL_SECTION lock;
  /* Set once, when the connection is closed. */
  HANDLE stopEvent;
  /* Set by the caller's thread when it has lost the connection. */
  HANDLE lostEvent;
  LircAddress address;
  HMODULE module;
  UnbiasedTimeFunction unbiasedTime;
  /* Under lock: the connection the caller reads (the thread's, INVALID_SOCKET while none),
     whether it may have something to read (cleared when a receive finds nothing, set on the
     socket's next event), a loss that the caller has not been told of, the state for the user. */
  SOCKET socket;
  int readable;
  int lossUnseen;
  LircServerState state;
} LircLink;

static LircLink* link;
static HANDLE connectorThread;
static char addressText[ADDRESS_TEXT_SIZE];
static const char* addressProblem;
/* ZEDO_LIRC is set: it wins over the settings file. */
static int variableSet;
/* The address in use is the settings file's. */
static int addressFromFile;
/* The connection was switched to another address: the next receive tells of a loss, so that
   a line cut off with the old connection is not joined to the new one's. */
static int switchUnseen;

static void ReleaseLink(LircLink* shared) {
  if (InterlockedDecrement(&shared->references) != 0) return;
  CloseHandle(shared->stopEvent);
  CloseHandle(shared->lostEvent);
  DeleteCriticalSection(&shared->lock);
  HeapFree(GetProcessHeap(), 0, shared);
}

static int Stopping(const LircLink* shared) {
  return WaitForSingleObject(shared->stopEvent, 0) == WAIT_OBJECT_0;
}

/* Under lock: why the last try failed. */
static void NoteReason(LircLink* shared, LircServerReason reason, int errorCode) {
  shared->state.reason = reason;
  shared->state.errorCode = (unsigned long)errorCode;
}

static void NoteFailure(LircLink* shared, LircServerReason reason, int errorCode) {
  EnterCriticalSection(&shared->lock);
  NoteReason(shared, reason, errorCode);
  LeaveCriticalSection(&shared->lock);
}

/* Under lock: the connection is gone; the wait for the next one starts now. */
static void NoteLoss(LircLink* shared, LircServerReason reason, int errorCode) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  shared->state.up = 0;
  shared->state.sinceHour = now.wHour;
  shared->state.sinceMinute = now.wMinute;
  shared->state.sinceSecond = now.wSecond;
  NoteReason(shared, reason, errorCode);
}

static LircServerReason ReasonOfError(int error) {
  switch (error) {
    case WSAECONNREFUSED:
      return LIRC_REASON_REFUSED;
    case WSAETIMEDOUT:
      return LIRC_REASON_NO_ANSWER;
    case WSAECONNRESET:
      return LIRC_REASON_RESET;
    case WSAHOST_NOT_FOUND:
    case WSANO_DATA:
    case WSATRY_AGAIN:
      return LIRC_REASON_NAME_UNKNOWN;
    default:
      return LIRC_REASON_ERROR;
  }
}

/* Why a connection that the caller was reading ended, from the error of its end (0 for the
   server's close). */
static LircServerReason ReasonOfLoss(int error) {
  switch (error) {
    case 0:
      return LIRC_REASON_CLOSED;
    /* Keep-alive probes unanswered: WSAENETRESET or WSAECONNABORTED on Windows, WSAETIMEDOUT
       under Wine. */
    case WSAENETRESET:
    case WSAECONNABORTED:
    case WSAETIMEDOUT:
      return LIRC_REASON_SILENT;
    default:
      return ReasonOfError(error);
  }
}

/* The error with which the connection ended, when recv says only that it has: Wine takes the
   socket's error for its close event. */
static int CloseError(SOCKET socketHandle) {
  WSANETWORKEVENTS events;
  if (WSAEnumNetworkEvents(socketHandle, NULL, &events) != 0) return 0;
  return (events.lNetworkEvents & FD_CLOSE) != 0 ? events.iErrorCode[FD_CLOSE_BIT] : 0;
}

/* Waits for the connect under way on socketHandle, or for the stop: 0 once connected, else
   the error (WSAETIMEDOUT when nobody answered in time). */
static int AwaitConnect(LircLink* shared, SOCKET socketHandle, WSAEVENT socketEvent) {
  HANDLE waits[2];
  WSANETWORKEVENTS events;
  waits[0] = shared->stopEvent;
  waits[1] = socketEvent;
  switch (WaitForMultipleObjects(2, waits, FALSE, CONNECT_TIMEOUT_MS)) {
    case WAIT_OBJECT_0 + 1:
      break;
    case WAIT_TIMEOUT:
      return WSAETIMEDOUT;
    default:
      return WSAEINTR;
  }
  if (WSAEnumNetworkEvents(socketHandle, socketEvent, &events) != 0) return WSAGetLastError();
  if ((events.lNetworkEvents & FD_CONNECT) == 0) return WSAEINTR;
  return events.iErrorCode[FD_CONNECT_BIT];
}

/* Connects to one address of the server: a connected socket that signals socketEvent on
   arrivals and closing (nonblocking), or INVALID_SOCKET with the error in *error. */
static SOCKET ConnectAddress(LircLink* shared, const struct addrinfo* address, WSAEVENT socketEvent,
                             int* error) {
  SOCKET socketHandle = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
  if (socketHandle == INVALID_SOCKET) {
    *error = WSAGetLastError();
    return INVALID_SOCKET;
  }
  WSAResetEvent(socketEvent);
  *error = 0;
  if (WSAEventSelect(socketHandle, socketEvent, FD_CONNECT) != 0 ||
      connect(socketHandle, address->ai_addr, (int)address->ai_addrlen) != 0) {
    *error = WSAGetLastError();
  }
  if (*error == WSAEWOULDBLOCK) *error = AwaitConnect(shared, socketHandle, socketEvent);
  if (*error == 0 && WSAEventSelect(socketHandle, socketEvent, FD_READ | FD_CLOSE) != 0) {
    *error = WSAGetLastError();
  }
  if (*error == 0) {
    StartKeepAlive(socketHandle);
    return socketHandle;
  }
  closesocket(socketHandle);
  return INVALID_SOCKET;
}

/* One try: looks the name up and tries each of its addresses (IPv6 and IPv4) in turn. A
   connected socket, or INVALID_SOCKET with the reason noted. */
static SOCKET ConnectToServer(LircLink* shared, WSAEVENT socketEvent) {
  struct addrinfo hints;
  struct addrinfo* addresses = NULL;
  const struct addrinfo* address;
  SOCKET socketHandle = INVALID_SOCKET;
  MessageText port;
  int error;
  memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  MessageClear(&port);
  MessageAppendNumber(&port, shared->address.port);
  error = getaddrinfo(shared->address.host, port.text, &hints, &addresses);
  for (address = addresses; address != NULL && !Stopping(shared); address = address->ai_next) {
    socketHandle = ConnectAddress(shared, address, socketEvent, &error);
    if (socketHandle != INVALID_SOCKET) break;
  }
  if (addresses != NULL) freeaddrinfo(addresses);
  if (socketHandle == INVALID_SOCKET) NoteFailure(shared, ReasonOfError(error), error);
  return socketHandle;
}

static void HandOver(LircLink* shared, SOCKET socketHandle) {
  EnterCriticalSection(&shared->lock);
  shared->socket = socketHandle;
  shared->readable = 1;
  shared->state.up = 1;
  shared->state.everConnected = 1;
  NoteReason(shared, LIRC_REASON_NONE, 0);
  ResetEvent(shared->lostEvent);
  LeaveCriticalSection(&shared->lock);
  ReportNotifyPost();
}

/* Takes the connection back from the caller, if it still has it. */
static void Withdraw(LircLink* shared, ConnectionEnd end) {
  EnterCriticalSection(&shared->lock);
  if (shared->socket != INVALID_SOCKET) {
    shared->socket = INVALID_SOCKET;
    shared->lossUnseen = 1;
  }
  if (end == END_SLEPT) NoteLoss(shared, LIRC_REASON_SLEPT, 0);
  LeaveCriticalSection(&shared->lock);
  if (end == END_SLEPT) ReportNotifyPost();
}

/* Something arrived or the connection ended: the caller's next receive looks. A receive that
   found nothing has re-enabled the arrival event, so nothing that comes later is missed. */
static void MarkReadable(LircLink* shared) {
  EnterCriticalSection(&shared->lock);
  shared->readable = 1;
  LeaveCriticalSection(&shared->lock);
}

/* Both clocks in milliseconds; 0 where the system lacks the one that stops in sleep. */
static int ReadClocks(const LircLink* shared, uint32_t* wallMs, uint32_t* awakeMs) {
  ULONGLONG unbiased;
  if (shared->unbiasedTime == NULL || !shared->unbiasedTime(&unbiased)) return 0;
  *wallMs = GetTickCount();
  *awakeMs = (uint32_t)(unbiased / 10000);
  return 1;
}

/* Serves the connection handed over to the caller: tells the plugin of each arrival, until the
   caller loses it, the computer has slept or the link stops. */
static ConnectionEnd ServeConnection(LircLink* shared, WSAEVENT socketEvent) {
  HANDLE waits[3];
  SleepDetector detector;
  uint32_t wallMs, awakeMs;
  int clocks = ReadClocks(shared, &wallMs, &awakeMs);
  if (clocks) SleepDetectorStart(&detector, wallMs, awakeMs);
  waits[0] = shared->stopEvent;
  waits[1] = shared->lostEvent;
  waits[2] = socketEvent;
  for (;;) {
    DWORD woken = WaitForMultipleObjects(3, waits, FALSE, SLEEP_CHECK_MS);
    if (woken == WAIT_OBJECT_0) return END_STOPPED;
    if (woken == WAIT_OBJECT_0 + 2) {
      /* The events themselves stay recorded for the caller, who reads the close's error. */
      WSAResetEvent(socketEvent);
      MarkReadable(shared);
      ReportNotifyPost();
    } else if (woken != WAIT_TIMEOUT) {
      return END_LOST;
    }
    if (clocks && ReadClocks(shared, &wallMs, &awakeMs) &&
        SleepDetectorSlept(&detector, wallMs, awakeMs)) {
      return END_SLEPT;
    }
  }
}

/* Connects, serves the connection and connects again, until the link stops. After a failed
   try or a loss it pauses; after a sleep it connects again at once. */
static void ConnectUntilStopped(LircLink* shared) {
  WSAEVENT socketEvent = WSACreateEvent();
  if (socketEvent == WSA_INVALID_EVENT) {
    NoteFailure(shared, LIRC_REASON_ERROR, WSAGetLastError());
    return;
  }
  while (!Stopping(shared)) {
    ConnectionEnd end = END_LOST;
    SOCKET socketHandle = ConnectToServer(shared, socketEvent);
    if (socketHandle != INVALID_SOCKET) {
      HandOver(shared, socketHandle);
      end = ServeConnection(shared, socketEvent);
      Withdraw(shared, end);
      closesocket(socketHandle);
    }
    if (end != END_SLEPT) WaitForSingleObject(shared->stopEvent, RETRY_INTERVAL_MS);
  }
  WSACloseEvent(socketEvent);
}

static DWORD WINAPI ConnectorMain(LPVOID parameter) {
  LircLink* shared = (LircLink*)parameter;
  HMODULE module = shared->module;
  WSADATA winsockData;
  int startError = WSAStartup(MAKEWORD(2, 2), &winsockData);
  if (startError != 0) {
    NoteFailure(shared, LIRC_REASON_NO_SOCKETS, startError);
  } else {
    ConnectUntilStopped(shared);
    WSACleanup();
  }
  ReleaseLink(shared);
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

static LircLink* NewLink(const LircAddress* address) {
  LircLink* shared = (LircLink*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof *shared);
  if (shared == NULL) return NULL;
  shared->references = 2;
  shared->address = *address;
  shared->socket = INVALID_SOCKET;
  /* Windows 7 and later: on older systems a sleep is noticed by the keep-alive alone. */
  shared->unbiasedTime = (UnbiasedTimeFunction)(void*)GetProcAddress(
      GetModuleHandleA("kernel32.dll"), "QueryUnbiasedInterruptTime");
  InitializeCriticalSection(&shared->lock);
  shared->stopEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
  shared->lostEvent = CreateEventA(NULL, FALSE, FALSE, NULL);
  NoteLoss(shared, LIRC_REASON_NONE, 0);
  return shared;
}

/* Starts the connecting thread on a new link; 0 when the system refuses. */
static int StartConnector(const LircAddress* address) {
  LircLink* shared = NewLink(address);
  if (shared == NULL) return 0;
  if (shared->stopEvent != NULL && shared->lostEvent != NULL) {
    connectorThread = StartLibraryThread(ConnectorMain, shared, &shared->module);
  }
  if (connectorThread == NULL) {
    shared->references = 1;
    ReleaseLink(shared);
    return 0;
  }
  link = shared;
  return 1;
}

/* Reads ZEDO_LIRC into addressText; returns its length, 0 when it is unset. A value too long
   for addressText is read from the heap and its beginning kept, for the message. */
static DWORD ReadAddressText(void) {
  DWORD length = GetEnvironmentVariableA("ZEDO_LIRC", addressText, sizeof addressText);
  char* whole;
  if (length < sizeof addressText) return length;
  /* Too long: length counts the terminating NUL. */
  addressText[0] = '\0';
  whole = (char*)HeapAlloc(GetProcessHeap(), 0, length);
  if (whole == NULL) return length - 1;
  if (GetEnvironmentVariableA("ZEDO_LIRC", whole, length) < length) {
    lstrcpynA(addressText, whole, sizeof addressText);
  }
  HeapFree(GetProcessHeap(), 0, whole);
  return length - 1;
}

/* The address without ZEDO_LIRC: the settings file's when it gives one, else the default. */
static void TakeFileAddress(const LircAddress* fileAddress, LircAddress* address) {
  addressFromFile = fileAddress != NULL;
  if (fileAddress != NULL) {
    *address = *fileAddress;
  } else {
    LircParseAddress(LIRC_DEFAULT_HOST, address);
  }
}

int LircConnectionOpen(const LircAddress* fileAddress) {
  LircAddress address;
  DWORD length;
  LircConnectionClose();
  addressProblem = NULL;
  length = ReadAddressText();
  variableSet = length > 0;
  if (!variableSet) {
    TakeFileAddress(fileAddress, &address);
    return StartConnector(&address);
  }
  addressFromFile = 0;
  addressProblem = LircParseAddress(addressText, &address);
  if (length > LIRC_ADDRESS_MAX_LENGTH) addressProblem = "it is longer than 261 characters";
  if (addressProblem != NULL) return 0;
  return StartConnector(&address);
}

static int SameAddress(const LircAddress* a, const LircAddress* b) {
  return a->port == b->port && strcmp(a->host, b->host) == 0;
}

void LircConnectionFollowSettings(const LircAddress* fileAddress) {
  LircAddress address;
  if (link == NULL || variableSet) return;
  TakeFileAddress(fileAddress, &address);
  if (SameAddress(&address, &link->address)) return;
  /* The old thread ends on its own, with its reference on the link and this module. */
  StopLibraryThread(connectorThread, link->stopEvent, 0);
  ReleaseLink(link);
  link = NULL;
  connectorThread = NULL;
  switchUnseen = 1;
  StartConnector(&address);
}

void LircConnectionClose(void) {
  switchUnseen = 0;
  if (link == NULL) return;
  StopLibraryThread(connectorThread, link->stopEvent, CLOSE_WAIT_MS);
  connectorThread = NULL;
  ReleaseLink(link);
  link = NULL;
}

/* Under lock: a receive from the connection the caller reads. */
static int ReceiveLocked(LircLink* shared, char* destination, unsigned capacity) {
  int received, error;
  if (shared->lossUnseen) {
    shared->lossUnseen = 0;
    return -1;
  }
  if (shared->socket == INVALID_SOCKET || !shared->readable) return 0;
  received = recv(shared->socket, destination, (int)capacity, 0);
  if (received > 0) return received;
  error = received == 0 ? CloseError(shared->socket) : WSAGetLastError();
  if (error == WSAEWOULDBLOCK) {
    shared->readable = 0;
    return 0;
  }
  shared->socket = INVALID_SOCKET;
  NoteLoss(shared, ReasonOfLoss(error), error);
  SetEvent(shared->lostEvent);
  return -1;
}

int LircConnectionReceive(char* destination, unsigned capacity) {
  int received;
  if (switchUnseen) {
    switchUnseen = 0;
    return -1;
  }
  if (link == NULL) return 0;
  EnterCriticalSection(&link->lock);
  received = ReceiveLocked(link, destination, capacity);
  LeaveCriticalSection(&link->lock);
  return received;
}

int LircConnectionIsUp(void) {
  int up;
  if (link == NULL) return 0;
  EnterCriticalSection(&link->lock);
  up = link->state.up;
  LeaveCriticalSection(&link->lock);
  return up;
}

void LircConnectionDescribe(MessageText* line) {
  LircServerState state;
  if (addressProblem != NULL) {
    MessageClear(line);
    MessageAppend(line, "Server: ZEDO_LIRC ");
    MessageAppendQuoted(line, addressText, (unsigned)strlen(addressText));
    MessageAppend(line, " cannot be used: ");
    MessageAppend(line, addressProblem);
    return;
  }
  if (link == NULL) {
    MessageClear(line);
    MessageAppend(line, "Server: closed");
    return;
  }
  EnterCriticalSection(&link->lock);
  state = link->state;
  LeaveCriticalSection(&link->lock);
  LircDescribeServer(&state, &link->address, addressFromFile, line);
}
