/* The exported functions of IRRemote.dll: the IR receiver interface that the plugin calls,
   served from the button presses that a LIRC daemon reports over the network. */
#include <windows.h>

#include "irremote/lirc_connection.h"
#include "irremote/lirc_line_buffer.h"
#include "irremote/lirc_line_parser.h"

#define IR_EXPORT __declspec(dllexport) DWORD WINAPI

enum { LIBRARY_VERSION = 0x0101 };

static LircLineBuffer received;
static int receiverOpen;

/* Reads the queued lines up to the first that reports a known button. */
static int TakeQueuedPress(LircPress* press) {
  char line[LIRC_MAX_LINE_LENGTH];
  int length;
  while ((length = LircLineBufferTakeLine(&received, line)) >= 0) {
    if (LircParseLine(line, (unsigned)length, press)) return 1;
  }
  return 0;
}

/* One nonblocking read from the daemon into the line buffer. A lost connection cuts off the
   line that was coming in. */
static void ReceiveOnce(void) {
  unsigned room;
  char* space = LircLineBufferFreeSpace(&received, &room);
  int count = LircConnectionReceive(space, room);
  if (count > 0) LircLineBufferCommit(&received, (unsigned)count);
  if (count < 0) LircLineBufferReset(&received);
}

/* Connects to the LIRC daemon; the low byte of the result is 1 on success, 0 on failure. */
IR_EXPORT IR_Open(HWND window, DWORD reserved1, DWORD reserved2, DWORD reserved3) {
  (void)window;
  (void)reserved1;
  (void)reserved2;
  (void)reserved3;
  LircLineBufferReset(&received);
  receiverOpen = LircConnectionOpen();
  return (DWORD)receiverOpen;
}

IR_EXPORT IR_Close(HWND window, DWORD reserved) {
  (void)window;
  (void)reserved;
  LircConnectionClose();
  LircLineBufferReset(&received);
  receiverOpen = 0;
  return 1;
}

/* Returns the key code of the next button press reported by the daemon, or 0 when there is
   none; never waits. The press's repeat count (0 for a new press) goes to *repeatCount. */
IR_EXPORT IR_GetKeyCode(DWORD* repeatCount) {
  LircPress press;
  if (!receiverOpen) return 0;
  if (!TakeQueuedPress(&press)) {
    ReceiveOnce();
    if (!TakeQueuedPress(&press)) return 0;
  }
  if (repeatCount != NULL) *repeatCount = (DWORD)press.repeat;
  return press.keyCode;
}

IR_EXPORT IR_GetVersion(void) { return LIBRARY_VERSION; }

/* 1 while the receiver is open and its daemon connection is up, 0 otherwise. */
IR_EXPORT IR_Power(void) { return (DWORD)(receiverOpen && LircConnectionIsUp()); }
