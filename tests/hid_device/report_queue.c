/*
 * Matches the reports of each collection with the reads that ask for them. A pushed report
 * completes the pending read if there is one, otherwise it waits in the collection's ring for the
 * next read. One spin lock guards all queues, so report_queue_init must run before the other
 * calls. Whoever clears a read's cancel routine wins the right to complete it, which keeps a push,
 * a flush and a cancellation from completing the same IRP twice.
 */
#include "report_queue.h"

#include "mce_push.h"

#define QUEUE_SLOTS 32

typedef struct {
  UCHAR bytes[MCE_PUSH_MAX_REPORT];
  ULONG size;
} queued_report;

/* The reports of one device on their way, and its pending read. */
typedef struct {
  IRP* pending_read;
  queued_report ring[QUEUE_SLOTS];
  ULONG ring_first;
  ULONG ring_count;
} report_queue;

static KSPIN_LOCK queue_lock;
static report_queue queues[MCE_COLLECTION_COUNT];

void report_queue_init(void) { KeInitializeSpinLock(&queue_lock); }

static void copy_report_into(IRP* read, const UCHAR* report, ULONG size) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(read);
  ULONG room = stack->Parameters.DeviceIoControl.OutputBufferLength;
  if (room < size) {
    read->IoStatus.Status = STATUS_BUFFER_TOO_SMALL;
    read->IoStatus.Information = 0;
    return;
  }
  RtlCopyMemory(read->UserBuffer, report, size);
  read->IoStatus.Status = STATUS_SUCCESS;
  read->IoStatus.Information = size;
}

static void NTAPI cancel_pending_read(DEVICE_OBJECT* device, IRP* read) {
  KIRQL irql;
  (void)device;
  /* The I/O manager enters a cancel routine with the cancel spin lock held; the IRP carries the
     IRQL to restore. */
  IoReleaseCancelSpinLock(read->CancelIrql);
  KeAcquireSpinLock(&queue_lock, &irql);
  /* take_pending_read may have emptied the slot already, so only a slot that still holds this IRP
     is cleared. */
  for (ULONG i = 0; i < MCE_COLLECTION_COUNT; i++)
    if (queues[i].pending_read == read) queues[i].pending_read = NULL;
  KeReleaseSpinLock(&queue_lock, irql);
  read->IoStatus.Status = STATUS_CANCELLED;
  read->IoStatus.Information = 0;
  IoCompleteRequest(read, IO_NO_INCREMENT);
}

/* Takes the pending read out of QUEUE, or NULL when it is being cancelled. Lock held. */
static IRP* take_pending_read(report_queue* queue) {
  IRP* read = queue->pending_read;
  if (!read) return NULL;
  queue->pending_read = NULL;
  /* NULL here means that a cancellation has claimed the read: cancel_pending_read completes it, so
     the caller must not touch it. */
  if (!IoSetCancelRoutine(read, NULL)) return NULL;
  return read;
}

NTSTATUS report_queue_read(mce_collection collection, IRP* read) {
  report_queue* queue = &queues[collection];
  KIRQL irql;
  KeAcquireSpinLock(&queue_lock, &irql);
  if (queue->ring_count) {
    queued_report* oldest = &queue->ring[queue->ring_first];
    copy_report_into(read, oldest->bytes, oldest->size);
    queue->ring_first = (queue->ring_first + 1) % QUEUE_SLOTS;
    queue->ring_count--;
    KeReleaseSpinLock(&queue_lock, irql);
    /* The status is saved first, since the IRP may be freed once it is completed. */
    NTSTATUS status = read->IoStatus.Status;
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return status;
  }
  if (queue->pending_read) {
    KeReleaseSpinLock(&queue_lock, irql);
    read->IoStatus.Status = STATUS_DEVICE_BUSY;
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return STATUS_DEVICE_BUSY;
  }
  IoMarkIrpPending(read);
  IoSetCancelRoutine(read, cancel_pending_read);
  /* A cancellation that came before the routine was set would otherwise go unnoticed. If the
     routine is already gone, cancel_pending_read completes the read, but it cannot pass the lock
     until the read is stored below. */
  if (read->Cancel && IoSetCancelRoutine(read, NULL)) {
    KeReleaseSpinLock(&queue_lock, irql);
    read->IoStatus.Status = STATUS_CANCELLED;
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return STATUS_PENDING;
  }
  queue->pending_read = read;
  KeReleaseSpinLock(&queue_lock, irql);
  return STATUS_PENDING;
}

NTSTATUS report_queue_push(const UCHAR* report, ULONG size) {
  KIRQL irql;
  if (!size || size > MCE_PUSH_MAX_REPORT) return STATUS_INVALID_PARAMETER;
  mce_collection collection = mce_collection_of_report(report[0]);
  if (collection == MCE_COLLECTION_COUNT) return STATUS_INVALID_PARAMETER;
  report_queue* queue = &queues[collection];
  KeAcquireSpinLock(&queue_lock, &irql);
  IRP* read = take_pending_read(queue);
  if (read) {
    KeReleaseSpinLock(&queue_lock, irql);
    copy_report_into(read, report, size);
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return STATUS_SUCCESS;
  }
  if (queue->ring_count == QUEUE_SLOTS) {
    KeReleaseSpinLock(&queue_lock, irql);
    return STATUS_DEVICE_BUSY;
  }
  /* With ring_first 30 and ring_count 3 the free slot is 33 % 32 = 1. */
  queued_report* slot = &queue->ring[(queue->ring_first + queue->ring_count) % QUEUE_SLOTS];
  RtlCopyMemory(slot->bytes, report, size);
  slot->size = size;
  queue->ring_count++;
  KeReleaseSpinLock(&queue_lock, irql);
  return STATUS_SUCCESS;
}

void report_queue_flush(mce_collection collection) {
  report_queue* queue = &queues[collection];
  KIRQL irql;
  KeAcquireSpinLock(&queue_lock, &irql);
  IRP* read = take_pending_read(queue);
  /* An empty ring may start at any slot, so ring_first can stay where it is. */
  queue->ring_count = 0;
  KeReleaseSpinLock(&queue_lock, irql);
  if (!read) return;
  read->IoStatus.Status = STATUS_DEVICE_NOT_CONNECTED;
  read->IoStatus.Information = 0;
  IoCompleteRequest(read, IO_NO_INCREMENT);
}
