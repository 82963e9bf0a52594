/* Telling the plugin that a report is waiting, so that it takes it at once instead of at its
   next poll tick. The plugin names a window and a message through IR_SetReportNotify; the
   library posts that message when a LIRC line or a receiver report arrives. At most one post
   is outstanding: the next IR_GetKeyCode clears it. Safe from any thread. */
#ifndef ZEDO_IRREMOTE_REPORT_NOTIFY_H
#define ZEDO_IRREMOTE_REPORT_NOTIFY_H

#include <windows.h>

/* window NULL stops the posts. */
void ReportNotifySet(HWND window, UINT message);

/* Posts the message unless one is outstanding. */
void ReportNotifyPost(void);

/* The plugin is taking what waits: the next arrival posts again. */
void ReportNotifyTaken(void);

#endif
