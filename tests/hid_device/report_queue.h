/* Input reports on their way to hidclass. hidclass keeps one IOCTL_HID_READ_REPORT request
   outstanding; a pushed report completes it, or waits in a small ring until the next request
   comes (a release pushed right after a press must not be lost). */
#ifndef ZEDO_REPORT_QUEUE_H
#define ZEDO_REPORT_QUEUE_H

#include <ddk/wdm.h>

void report_queue_init(void);
/* Completes READ at once with a queued report, or keeps it pending: returns its status. */
NTSTATUS report_queue_read(IRP* read);
/* Hands REPORT (SIZE bytes) to the pending read, or queues it; fails when the ring is full. */
NTSTATUS report_queue_push(const UCHAR* report, ULONG size);
/* Completes a pending read with STATUS_DEVICE_NOT_CONNECTED and drops queued reports. */
void report_queue_flush(void);

#endif
