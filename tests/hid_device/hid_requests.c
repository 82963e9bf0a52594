/*
 * Answers the requests that hidclass passes down for the two virtual devices. Adding a device
 * matches its hardware ID against mce_devices and stores the resulting index in the minidriver
 * extension; plug and play and IOCTL handling later read that index to pick the report queue and
 * the descriptors. Report reads go to the report queue, while the other IOCTLs are answered at
 * once from constant tables. A device therefore has to be added successfully before its other
 * requests can be served.
 */
#include "hid_requests.h"

#include "hid_minidriver.h"
#include "mce_device.h"
#include "report_queue.h"

static MINIDRIVER_DEVICE_EXTENSION* hid_extension(DEVICE_OBJECT* device) {
  return (MINIDRIVER_DEVICE_EXTENSION*)device->DeviceExtension;
}

static DEVICE_OBJECT* lower_device(DEVICE_OBJECT* device) {
  return hid_extension(device)->NextDeviceObject;
}

/* The collection that the device presents, kept in its minidriver extension by add_device. */
static mce_collection collection_of(DEVICE_OBJECT* device) {
  return *(mce_collection*)hid_extension(device)->MiniDeviceExtension;
}

/* The collection whose hardware ID the root-enumerated device below has. */
static NTSTATUS find_collection(DEVICE_OBJECT* physical, mce_collection* collection) {
  /* The size passed below is 254 of these 256 bytes, so the last character stays zero and the text
     is terminated even when the property fills the buffer. The property is a list of strings, and
     the comparison stops at the first terminator, so only the first ID counts. */
  WCHAR ids[128] = {0};
  ULONG size;
  NTSTATUS status =
      IoGetDeviceProperty(physical, DevicePropertyHardwareID, sizeof(ids) - 2, ids, &size);
  if (!NT_SUCCESS(status)) return status;
  /* The caller's variable is the loop counter: it holds the match on success and
     MCE_COLLECTION_COUNT when no ID fits. */
  for (*collection = MCE_BUTTONS; *collection < MCE_COLLECTION_COUNT; (*collection)++)
    if (!_wcsicmp(ids, mce_devices[*collection].hardware_id)) return STATUS_SUCCESS;
  return STATUS_NOT_SUPPORTED;
}

NTSTATUS NTAPI hid_add_device(DRIVER_OBJECT* driver, DEVICE_OBJECT* device) {
  (void)driver;
  /* PhysicalDeviceObject and MiniDeviceExtension must already be filled in here; DriverEntry asked
     for an extension just large enough for one mce_collection. */
  MINIDRIVER_DEVICE_EXTENSION* extension = hid_extension(device);
  NTSTATUS status = find_collection(extension->PhysicalDeviceObject,
                                    (mce_collection*)extension->MiniDeviceExtension);
  if (!NT_SUCCESS(status)) return status;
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
    report_queue_flush(collection_of(device));
  if (stack->MinorFunction == IRP_MN_START_DEVICE || stack->MinorFunction == IRP_MN_REMOVE_DEVICE ||
      stack->MinorFunction == IRP_MN_SURPRISE_REMOVAL)
    irp->IoStatus.Status = STATUS_SUCCESS;
  /* No completion routine is set, so the lower driver reuses this stack location, and the request
     must not be touched after the call. */
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(lower_device(device), irp);
}

/* Copies SIZE bytes of DATA to the request's output buffer, as far as it has room. */
static NTSTATUS reply(IRP* irp, const void* data, ULONG size) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  /* A short buffer gets nothing rather than a truncated copy, and Information keeps the 0 set by
     hid_internal_ioctl. */
  if (stack->Parameters.DeviceIoControl.OutputBufferLength < size) return STATUS_BUFFER_TOO_SMALL;
  RtlCopyMemory(irp->UserBuffer, data, size);
  irp->IoStatus.Information = size;
  return STATUS_SUCCESS;
}

static NTSTATUS reply_hid_descriptor(IRP* irp, const mce_device* presented) {
  /* The packed structure takes 9 bytes. Its wReportLength has to equal the size returned for
     MINIDRIVER_GET_REPORT_DESCRIPTOR, so both come from report_descriptor_size. */
  MINIDRIVER_HID_DESCRIPTOR descriptor = {
      .bLength = sizeof(descriptor),
      .bDescriptorType = HID_DESCRIPTOR_TYPE,
      .bcdHID = 0x0111,
      .bNumDescriptors = 1,
      .bReportType = HID_REPORT_DESCRIPTOR_TYPE,
      .wReportLength = presented->report_descriptor_size,
  };
  return reply(irp, &descriptor, sizeof(descriptor));
}

static NTSTATUS reply_attributes(IRP* irp, const mce_device* presented) {
  MINIDRIVER_DEVICE_ATTRIBUTES attributes = {
      .Size = sizeof(attributes),
      .VendorID = MCE_VENDOR_ID,
      .ProductID = presented->product_id,
      .VersionNumber = MCE_VERSION,
  };
  return reply(irp, &attributes, sizeof(attributes));
}

static NTSTATUS reply_string(IRP* irp, const mce_device* presented) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  /* The pointer field carries a number here and is never dereferenced; the mask drops everything
     above the low 16 bits. */
  ULONG_PTR which = (ULONG_PTR)stack->Parameters.DeviceIoControl.Type3InputBuffer & 0xFFFF;
  const WCHAR* text = which == MINIDRIVER_STRING_MANUFACTURER ? mce_manufacturer
                      : which == MINIDRIVER_STRING_PRODUCT    ? presented->product
                      : which == MINIDRIVER_STRING_SERIAL     ? mce_serial
                                                              : NULL;
  if (!text) return STATUS_NOT_SUPPORTED;
  /* The size is in bytes and includes the terminator: the serial "0001" gives (4 + 1) * 2 = 10. */
  return reply(irp, text, (wcslen(text) + 1) * sizeof(WCHAR));
}

static NTSTATUS answer(IRP* irp, const mce_device* presented) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  switch (stack->Parameters.DeviceIoControl.IoControlCode) {
    case MINIDRIVER_GET_DEVICE_DESCRIPTOR:
      return reply_hid_descriptor(irp, presented);
    case MINIDRIVER_GET_REPORT_DESCRIPTOR:
      return reply(irp, presented->report_descriptor, presented->report_descriptor_size);
    case MINIDRIVER_GET_DEVICE_ATTRIBUTES:
      return reply_attributes(irp, presented);
    case MINIDRIVER_GET_STRING:
      return reply_string(irp, presented);
    default:
      return STATUS_NOT_SUPPORTED;
  }
}

NTSTATUS NTAPI hid_internal_ioctl(DEVICE_OBJECT* device, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  mce_collection collection = collection_of(device);
  /* The queue takes over a read request, which may have to wait for a report, so it is neither
     changed nor completed here. */
  if (stack->Parameters.DeviceIoControl.IoControlCode == MINIDRIVER_READ_REPORT)
    return report_queue_read(collection, irp);
  irp->IoStatus.Information = 0;
  /* The status is kept in a local because the request may be gone once IoCompleteRequest has run. */
  NTSTATUS status = answer(irp, &mce_devices[collection]);
  irp->IoStatus.Status = status;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}
