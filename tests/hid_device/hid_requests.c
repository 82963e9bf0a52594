#include "hid_requests.h"

#include "hid_minidriver.h"
#include "mce_device.h"
#include "report_queue.h"

static DEVICE_OBJECT* lower_device(DEVICE_OBJECT* device) {
  return ((MINIDRIVER_DEVICE_EXTENSION*)device->DeviceExtension)->NextDeviceObject;
}

NTSTATUS NTAPI hid_add_device(DRIVER_OBJECT* driver, DEVICE_OBJECT* device) {
  (void)driver;
  device->Flags &= ~DO_DEVICE_INITIALIZING;
  return STATUS_SUCCESS;
}

/* Passes every plug and play request down to the root-enumerated device below; the ones this
   driver takes part in (start, removal) are marked handled on the way, and removal ends the
   pending read. */
NTSTATUS NTAPI hid_pnp(DEVICE_OBJECT* device, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  if (stack->MinorFunction == IRP_MN_REMOVE_DEVICE ||
      stack->MinorFunction == IRP_MN_SURPRISE_REMOVAL)
    report_queue_flush();
  if (stack->MinorFunction == IRP_MN_START_DEVICE || stack->MinorFunction == IRP_MN_REMOVE_DEVICE ||
      stack->MinorFunction == IRP_MN_SURPRISE_REMOVAL)
    irp->IoStatus.Status = STATUS_SUCCESS;
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(lower_device(device), irp);
}

/* Copies SIZE bytes of DATA to the request's output buffer, as far as it has room. */
static NTSTATUS reply(IRP* irp, const void* data, ULONG size) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  if (stack->Parameters.DeviceIoControl.OutputBufferLength < size) return STATUS_BUFFER_TOO_SMALL;
  RtlCopyMemory(irp->UserBuffer, data, size);
  irp->IoStatus.Information = size;
  return STATUS_SUCCESS;
}

static NTSTATUS reply_hid_descriptor(IRP* irp) {
  MINIDRIVER_HID_DESCRIPTOR descriptor = {
      .bLength = sizeof(descriptor),
      .bDescriptorType = HID_DESCRIPTOR_TYPE,
      .bcdHID = 0x0111,
      .bNumDescriptors = 1,
      .bReportType = HID_REPORT_DESCRIPTOR_TYPE,
      .wReportLength = mce_report_descriptor_size,
  };
  return reply(irp, &descriptor, sizeof(descriptor));
}

static NTSTATUS reply_attributes(IRP* irp) {
  MINIDRIVER_DEVICE_ATTRIBUTES attributes = {
      .Size = sizeof(attributes),
      .VendorID = MCE_VENDOR_ID,
      .ProductID = MCE_PRODUCT_ID,
      .VersionNumber = MCE_VERSION,
  };
  return reply(irp, &attributes, sizeof(attributes));
}

static NTSTATUS reply_string(IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  ULONG_PTR which = (ULONG_PTR)stack->Parameters.DeviceIoControl.Type3InputBuffer & 0xFFFF;
  const WCHAR* text = which == MINIDRIVER_STRING_MANUFACTURER ? mce_manufacturer
                      : which == MINIDRIVER_STRING_PRODUCT    ? mce_product
                      : which == MINIDRIVER_STRING_SERIAL     ? mce_serial
                                                              : NULL;
  if (!text) return STATUS_NOT_SUPPORTED;
  return reply(irp, text, (wcslen(text) + 1) * sizeof(WCHAR));
}

static NTSTATUS answer(IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  switch (stack->Parameters.DeviceIoControl.IoControlCode) {
    case MINIDRIVER_GET_DEVICE_DESCRIPTOR:
      return reply_hid_descriptor(irp);
    case MINIDRIVER_GET_REPORT_DESCRIPTOR:
      return reply(irp, mce_report_descriptor, mce_report_descriptor_size);
    case MINIDRIVER_GET_DEVICE_ATTRIBUTES:
      return reply_attributes(irp);
    case MINIDRIVER_GET_STRING:
      return reply_string(irp);
    default:
      return STATUS_NOT_SUPPORTED;
  }
}

NTSTATUS NTAPI hid_internal_ioctl(DEVICE_OBJECT* device, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  (void)device;
  if (stack->Parameters.DeviceIoControl.IoControlCode == MINIDRIVER_READ_REPORT)
    return report_queue_read(irp);
  irp->IoStatus.Information = 0;
  NTSTATUS status = answer(irp);
  irp->IoStatus.Status = status;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}
