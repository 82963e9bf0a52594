/* Input reports on their way to hidclass, a queue for each device (collection). hidclass keeps
   one IOCTL_HID_READ_REPORT request outstanding on each; a pushed report goes to the device of
   its report ID and completes that request, or waits in a small ring until the next request
   comes (a release pushed right after a press must not be lost). */
#ifndef ZEDO_REPORT_QUEUE_H
#define ZEDO_REPORT_QUEUE_H

#include <ddk/wdm.h>

#include "mce_device.h"

void report_queue_init(void);
/* Completes READ of COLLECTION's device at once with a queued report, or keeps it pending:
   returns its status. */
NTSTATUS report_queue_read(mce_collection collection, IRP* read);
/* Hands REPORT (SIZE bytes, report ID first) to the pending read of its device, or queues it;
   fails for an unknown report ID and when the ring is full. */
NTSTATUS report_queue_push(const UCHAR* report, ULONG size);
/* Completes COLLECTION's pending read with STATUS_DEVICE_NOT_CONNECTED and drops its queued
   reports. */
void report_queue_flush(mce_collection collection);

#endif
