/* The requests hidclass sends the minidriver: plug and play, and the internal HID IOCTLs. */
#ifndef ZEDO_HID_REQUESTS_H
#define ZEDO_HID_REQUESTS_H

#include <ddk/wdm.h>

NTSTATUS NTAPI hid_add_device(DRIVER_OBJECT* driver, DEVICE_OBJECT* device);
NTSTATUS NTAPI hid_pnp(DEVICE_OBJECT* device, IRP* irp);
NTSTATUS NTAPI hid_internal_ioctl(DEVICE_OBJECT* device, IRP* irp);

#endif
