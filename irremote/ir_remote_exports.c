/* The exported functions of IRRemote.dll: the IR receiver interface that the plugin calls,
   served from the button presses that a LIRC server reports over the network, as the user's
   button map binds them. */
#include <string.h>
#include <windows.h>

#include "irremote/button_map_watch.h"
#include "irremote/ir_status.h"
#include "irremote/lirc_connection.h"
#include "irremote/lirc_press_reader.h"
#include "irremote/press_coalescing.h"
#include "irremote/status_text.h"

#define IR_EXPORT __declspec(dllexport) DWORD WINAPI

enum {
  LIBRARY_VERSION = 0x0102,
  /* Reads from the server in one poll at most: 64 reads of up to 512 bytes. */
  RECEIVES_PER_POLL = 64
};

static LircPressReader reader;
static PressCoalescer coalescer;
static int receiverOpen;

static int NextPress(void* context, RemotePress* press) {
  (void)context;
  return LircReadPress(&reader, ButtonMapWatchTable(), LircConnectionReceive, press);
}

static void ResetReceiving(void) {
  LircPressReaderReset(&reader);
  PressCoalescerReset(&coalescer);
}

/* Reads the button map and starts connecting to the LIRC server in the background. The low
   byte of the result is 1 when the server's address is usable (whether or not a server
   answers yet), 0 when ZEDO_LIRC cannot be used. */
IR_EXPORT IR_Open(HWND window, DWORD reserved1, DWORD reserved2, DWORD reserved3) {
  (void)window;
  (void)reserved1;
  (void)reserved2;
  (void)reserved3;
  ResetReceiving();
  memset(&reader.last, 0, sizeof reader.last);
  ButtonMapWatchOpen();
  receiverOpen = LircConnectionOpen();
  return (DWORD)receiverOpen;
}

IR_EXPORT IR_Close(HWND window, DWORD reserved) {
  (void)window;
  (void)reserved;
  LircConnectionClose();
  ResetReceiving();
  receiverOpen = 0;
  return 1;
}

/* Returns the key code of the next button press reported by the server, or 0 when there is
   none; never waits. The press's repeat count (0 for a new press) goes to *repeatCount. */
IR_EXPORT IR_GetKeyCode(DWORD* repeatCount) {
  RemotePress press;
  if (!receiverOpen) return 0;
  if (ButtonMapWatchRefresh()) PressCoalescerForgetBindings(&coalescer);
  LircPressReaderAllowReceives(&reader, RECEIVES_PER_POLL);
  if (!TakeCoalescedPress(&coalescer, NextPress, NULL, &press)) return 0;
  if (repeatCount != NULL) *repeatCount = (DWORD)press.repeat;
  return press.keyCode;
}

IR_EXPORT IR_GetVersion(void) { return LIBRARY_VERSION; }

/* 1 while the receiver is open and its server connection is up, 0 otherwise. */
IR_EXPORT IR_Power(void) { return (DWORD)(receiverOpen && LircConnectionIsUp()); }

static unsigned WriteStatus(char* text, unsigned size) {
  MessageText server, map, problem;
  StatusSources sources;
  LircConnectionDescribe(&server);
  ButtonMapWatchDescribe(&map);
  ButtonMapWatchDescribeProblem(&problem);
  sources.serverLine = server.text;
  sources.mapLine = map.text;
  sources.problemLine = problem.text;
  sources.last = &reader.last;
  sources.mapPath = ButtonMapWatchPath();
  return WriteStatusLines(&sources, text, size);
}

/* The part of the status (ir_status.h) as CR LF text in text, cut to size - 1 characters;
   returns its length. */
IR_EXPORT IR_GetStatus(DWORD part, char* text, DWORD size) {
  if (text == NULL || size == 0) return 0;
  text[0] = '\0';
  if (part == IR_STATUS_LINES) return WriteStatus(text, size);
  if (part == IR_STATUS_LIRCRC_BLOCK) return WriteLircrcBlock(&reader.last, text, size);
  return 0;
}
