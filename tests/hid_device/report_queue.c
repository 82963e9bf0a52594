#include "report_queue.h"

#include "mce_push.h"

#define QUEUE_SLOTS 32

typedef struct {
  UCHAR bytes[MCE_PUSH_MAX_REPORT];
  ULONG size;
} queued_report;

static KSPIN_LOCK queue_lock;
static IRP* pending_read;
static queued_report ring[QUEUE_SLOTS];
static ULONG ring_first;
static ULONG ring_count;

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
  IoReleaseCancelSpinLock(read->CancelIrql);
  KeAcquireSpinLock(&queue_lock, &irql);
  if (pending_read == read) pending_read = NULL;
  KeReleaseSpinLock(&queue_lock, irql);
  read->IoStatus.Status = STATUS_CANCELLED;
  read->IoStatus.Information = 0;
  IoCompleteRequest(read, IO_NO_INCREMENT);
}

/* Takes the pending read out of the queue, or NULL when it is being cancelled. Lock held. */
static IRP* take_pending_read(void) {
  IRP* read = pending_read;
  if (!read) return NULL;
  pending_read = NULL;
  if (!IoSetCancelRoutine(read, NULL)) return NULL;
  return read;
}

NTSTATUS report_queue_read(IRP* read) {
  KIRQL irql;
  KeAcquireSpinLock(&queue_lock, &irql);
  if (ring_count) {
    queued_report* oldest = &ring[ring_first];
    copy_report_into(read, oldest->bytes, oldest->size);
    ring_first = (ring_first + 1) % QUEUE_SLOTS;
    ring_count--;
    KeReleaseSpinLock(&queue_lock, irql);
    NTSTATUS status = read->IoStatus.Status;
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return status;
  }
  if (pending_read) {
    KeReleaseSpinLock(&queue_lock, irql);
    read->IoStatus.Status = STATUS_DEVICE_BUSY;
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return STATUS_DEVICE_BUSY;
  }
  IoMarkIrpPending(read);
  IoSetCancelRoutine(read, cancel_pending_read);
  if (read->Cancel && IoSetCancelRoutine(read, NULL)) {
    KeReleaseSpinLock(&queue_lock, irql);
    read->IoStatus.Status = STATUS_CANCELLED;
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return STATUS_PENDING;
  }
  pending_read = read;
  KeReleaseSpinLock(&queue_lock, irql);
  return STATUS_PENDING;
}

NTSTATUS report_queue_push(const UCHAR* report, ULONG size) {
  KIRQL irql;
  if (!size || size > MCE_PUSH_MAX_REPORT) return STATUS_INVALID_PARAMETER;
  KeAcquireSpinLock(&queue_lock, &irql);
  IRP* read = take_pending_read();
  if (read) {
    KeReleaseSpinLock(&queue_lock, irql);
    copy_report_into(read, report, size);
    IoCompleteRequest(read, IO_NO_INCREMENT);
    return STATUS_SUCCESS;
  }
  if (ring_count == QUEUE_SLOTS) {
    KeReleaseSpinLock(&queue_lock, irql);
    return STATUS_DEVICE_BUSY;
  }
  queued_report* slot = &ring[(ring_first + ring_count) % QUEUE_SLOTS];
  RtlCopyMemory(slot->bytes, report, size);
  slot->size = size;
  ring_count++;
  KeReleaseSpinLock(&queue_lock, irql);
  return STATUS_SUCCESS;
}

void report_queue_flush(void) {
  KIRQL irql;
  KeAcquireSpinLock(&queue_lock, &irql);
  IRP* read = take_pending_read();
  ring_count = 0;
  KeReleaseSpinLock(&queue_lock, irql);
  if (!read) return;
  read->IoStatus.Status = STATUS_DEVICE_NOT_CONNECTED;
  read->IoStatus.Information = 0;
  IoCompleteRequest(read, IO_NO_INCREMENT);
}
