/* The control device through which user-mode programs push input reports (mce_push.h). */
#ifndef ZEDO_CONTROL_DEVICE_H
#define ZEDO_CONTROL_DEVICE_H

#include <ddk/wdm.h>

NTSTATUS control_device_create(DRIVER_OBJECT* driver);
void control_device_delete(void);
BOOLEAN control_device_is(const DEVICE_OBJECT* device);
/* Create, close and IOCTL_MCE_PUSH_REPORT on the control device. */
NTSTATUS control_device_dispatch(IRP* irp);

#endif
