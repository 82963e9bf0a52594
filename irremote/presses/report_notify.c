/* Posting "a report is waiting" to the plugin's window. */
#include "irremote/presses/report_notify.h"

static HWND volatile notifyWindow;
static UINT volatile notifyMessage;
static LONG volatile postOutstanding;

void ReportNotifySet(HWND window, UINT message) {
  /* Stored before the window, so that a poster finding the new window finds its message too. */
  notifyMessage = message;
  notifyWindow = window;
  InterlockedExchange(&postOutstanding, 0);
}

void ReportNotifyPost(void) {
  HWND window = notifyWindow;
  if (window == NULL) return;
  /* Tests and claims in one step: of two threads arriving together, only the one that reads 0
     posts. */
  if (InterlockedExchange(&postOutstanding, 1) != 0) return;
  /* A failed post gives the claim back; otherwise later arrivals would stay silent until the flag
     is next cleared. */
  if (!PostMessageW(window, notifyMessage, 0, 0)) InterlockedExchange(&postOutstanding, 0);
}

void ReportNotifyTaken(void) { InterlockedExchange(&postOutstanding, 0); }
