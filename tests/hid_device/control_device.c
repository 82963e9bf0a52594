/*
 * Creates a named control device with a symbolic link, and completes its requests on the spot,
 * passing pushed buffers to the report queue. One static pointer holds the device; it is null
 * before creation and after deletion, and requests are told apart by comparing with it.
 */
#include "control_device.h"

#include "mce_push.h"
#include "report_queue.h"

static DEVICE_OBJECT* control;

NTSTATUS control_device_create(DRIVER_OBJECT* driver) {
  UNICODE_STRING name, link;
  RtlInitUnicodeString(&name, MCE_PUSH_DEVICE_NAME);
  RtlInitUnicodeString(&link, MCE_PUSH_LINK_NAME);
  NTSTATUS status = IoCreateDevice(driver, 0, &name, FILE_DEVICE_UNKNOWN, 0, FALSE, &control);
  if (!NT_SUCCESS(status)) return status;
  status = IoCreateSymbolicLink(&link, &name);
  if (!NT_SUCCESS(status)) {
    IoDeleteDevice(control);
    /* Cleared so that a later control_device_delete does not delete the device twice. */
    control = NULL;
    return status;
  }
  control->Flags &= ~DO_DEVICE_INITIALIZING;
  return STATUS_SUCCESS;
}

void control_device_delete(void) {
  UNICODE_STRING link;
  if (!control) return;
  RtlInitUnicodeString(&link, MCE_PUSH_LINK_NAME);
  IoDeleteSymbolicLink(&link);
  IoDeleteDevice(control);
  control = NULL;
}

/* The null check keeps a null device from matching when no control device exists. */
BOOLEAN control_device_is(const DEVICE_OBJECT* device) { return control && device == control; }

static NTSTATUS push(IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  if (stack->Parameters.DeviceIoControl.IoControlCode != IOCTL_MCE_PUSH_REPORT)
    return STATUS_INVALID_DEVICE_REQUEST;
  return report_queue_push(irp->AssociatedIrp.SystemBuffer,
                           stack->Parameters.DeviceIoControl.InputBufferLength);
}

NTSTATUS control_device_dispatch(IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  NTSTATUS status = stack->MajorFunction == IRP_MJ_DEVICE_CONTROL ? push(irp) : STATUS_SUCCESS;
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = 0;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  /* Returns the local copy, as the IRP must not be touched after IoCompleteRequest. */
  return status;
}
