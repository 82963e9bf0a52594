/* zedo_mce.sys: a HID minidriver for a root-enumerated virtual Media Center receiver (two
   devices: its button collection and its consumer control collection), plus a control device
   that feeds them input reports. HidRegisterMinidriver takes over the driver's
   dispatch table; the requests that reach the control device are taken out before hidclass
   sees them, since hidclass only knows its own devices. */
#include <ddk/wdm.h>

#include "control_device.h"
#include "hid_minidriver.h"
#include "hid_requests.h"
#include "mce_device.h"
#include "report_queue.h"

static const UCHAR routed_requests[] = {IRP_MJ_CREATE, IRP_MJ_CLOSE, IRP_MJ_DEVICE_CONTROL};
static PDRIVER_DISPATCH hidclass_dispatch[IRP_MJ_MAXIMUM_FUNCTION + 1];

static NTSTATUS NTAPI route_request(DEVICE_OBJECT* device, IRP* irp) {
  if (control_device_is(device)) return control_device_dispatch(irp);
  UCHAR major = IoGetCurrentIrpStackLocation(irp)->MajorFunction;
  if (hidclass_dispatch[major]) return hidclass_dispatch[major](device, irp);
  irp->IoStatus.Status = STATUS_INVALID_DEVICE_REQUEST;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return STATUS_INVALID_DEVICE_REQUEST;
}

static void route_control_requests(DRIVER_OBJECT* driver) {
  for (ULONG i = 0; i < sizeof(routed_requests); i++) {
    UCHAR major = routed_requests[i];
    hidclass_dispatch[major] = driver->MajorFunction[major];
    driver->MajorFunction[major] = route_request;
  }
}

static void NTAPI driver_unload(DRIVER_OBJECT* driver) {
  (void)driver;
  control_device_delete();
}

NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING* registry_path) {
  report_queue_init();
  driver->MajorFunction[IRP_MJ_PNP] = hid_pnp;
  driver->MajorFunction[IRP_MJ_INTERNAL_DEVICE_CONTROL] = hid_internal_ioctl;
  driver->DriverExtension->AddDevice = hid_add_device;
  driver->DriverUnload = driver_unload;

  MINIDRIVER_REGISTRATION registration = {
      .Revision = MINIDRIVER_HID_REVISION,
      .DriverObject = driver,
      .RegistryPath = registry_path,
      .DeviceExtensionSize = sizeof(mce_collection),
      .DevicesArePolled = FALSE,
  };
  NTSTATUS status = HidRegisterMinidriver(&registration);
  if (!NT_SUCCESS(status)) return status;
  route_control_requests(driver);
  return control_device_create(driver);
}
