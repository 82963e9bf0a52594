/* The Media Center receiver, read through raw input: a message-only window of the library on
   the thread that opens it, the process's registration of the receiver's usage, and the
   decoder of its reports.

   A process holds one registration per usage, the last caller's. The library registers only
   when nothing in the process holds it, and removes it at close only while it still targets
   the library's window, so that it never takes the receiver from another part of the player. */
#include "irremote/receiver/mce_receiver.h"

#include <stddef.h>
/* clang-format off */
#include <windows.h>
#include <wtsapi32.h>
/* clang-format on */

#include "irremote/presses/report_notify.h"
#include "irremote/receiver/mce_report_decoder.h"

/* The module's own base, as the linker provides it. */
extern IMAGE_DOS_HEADER __ImageBase;

enum ReceiverState { CLOSED, LISTENING, HELD_ELSEWHERE, UNAVAILABLE };

enum { RAW_INPUT_SIZE = 256 };

static const char windowClassName[] = "ZedoMceReceiver";
static enum ReceiverState state;
static HWND window;
static MceReportDecoder decoder;
static int reportSeen;
static SYSTEMTIME lastReportTime;
/* The device of the last report taken: its removal ends the button it holds. */
static HANDLE reportingDevice;
static int sessionNotified;

static const USHORT receiverCollections[][2] = {{MCE_USAGE_PAGE, MCE_USAGE},
                                                {MCE_CONSUMER_USAGE_PAGE, MCE_CONSUMER_USAGE}};
enum { COLLECTION_COUNT = sizeof receiverCollections / sizeof receiverCollections[0] };
/* Which of the collections the library registered. */
static int registered[COLLECTION_COUNT];

/* The window that the process's registration of the collection targets; 0 when the process
   holds none. */
static int FindRegistration(unsigned collection, HWND* target) {
  RAWINPUTDEVICE* devices;
  UINT count = 0;
  UINT i;
  int found = 0;
  if (GetRegisteredRawInputDevices(NULL, &count, sizeof *devices) != 0 || count == 0) return 0;
  devices = (RAWINPUTDEVICE*)HeapAlloc(GetProcessHeap(), 0, count * sizeof *devices);
  if (devices == NULL) return 0;
  if (GetRegisteredRawInputDevices(devices, &count, sizeof *devices) != (UINT)-1) {
    for (i = 0; i < count && !found; ++i) {
      found = devices[i].usUsagePage == receiverCollections[collection][0] &&
              devices[i].usUsage == receiverCollections[collection][1];
      if (found) *target = devices[i].hwndTarget;
    }
  }
  HeapFree(GetProcessHeap(), 0, devices);
  return found;
}

static int Register(unsigned collection, DWORD flags, HWND target) {
  RAWINPUTDEVICE device;
  device.usUsagePage = receiverCollections[collection][0];
  device.usUsage = receiverCollections[collection][1];
  device.dwFlags = flags;
  device.hwndTarget = target;
  return RegisterRawInputDevices(&device, 1, sizeof device);
}

/* Hands each report of a raw input message to the decoder, with the top-level collection of
   the device that sent it. */
static void TakeRawInput(HRAWINPUT input) {
  union {
    RAWINPUT raw;
    BYTE bytes[RAW_INPUT_SIZE];
  } data;
  UINT size = sizeof data;
  RID_DEVICE_INFO device;
  UINT deviceSize = sizeof device;
  const RAWHID* hid = &data.raw.data.hid;
  DWORD i;
  if (GetRawInputData(input, RID_INPUT, &data, &size, sizeof data.raw.header) == (UINT)-1 ||
      data.raw.header.dwType != RIM_TYPEHID) {
    return;
  }
  device.cbSize = sizeof device;
  if (GetRawInputDeviceInfoA(data.raw.header.hDevice, RIDI_DEVICEINFO, &device, &deviceSize) ==
      (UINT)-1) {
    return;
  }
  if (size < offsetof(RAWINPUT, data.hid.bRawData) || hid->dwSizeHid == 0 ||
      hid->dwCount > (size - offsetof(RAWINPUT, data.hid.bRawData)) / hid->dwSizeHid) {
    return;
  }
  for (i = 0; i < hid->dwCount; ++i) {
    if (MceDecoderTakeReport(&decoder, device.hid.usUsagePage, device.hid.usUsage,
                             hid->bRawData + i * hid->dwSizeHid, hid->dwSizeHid, GetTickCount())) {
      reportSeen = 1;
      reportingDevice = data.raw.header.hDevice;
      GetLocalTime(&lastReportTime);
      ReportNotifyPost();
    }
  }
}

/* Whether a session change leaves the user away from this console: locked or disconnected. */
static int SessionLeft(WPARAM change) {
  return change == WTS_SESSION_LOCK || change == WTS_CONSOLE_DISCONNECT ||
         change == WTS_REMOTE_DISCONNECT;
}

/* A held button gets no release report once its receiver is gone (unplugged, or reset by
   USB) or the user has left the session: its repeats end then. */
static LRESULT CALLBACK ReceiverWindowProcedure(HWND handle, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  if (message == WM_INPUT) TakeRawInput((HRAWINPUT)lParam);
  if (message == WM_INPUT_DEVICE_CHANGE && wParam == GIDC_REMOVAL &&
      (HANDLE)lParam == reportingDevice) {
    MceDecoderEndHold(&decoder);
  }
  if (message == WM_WTSSESSION_CHANGE && SessionLeft(wParam)) MceDecoderEndHold(&decoder);
  return DefWindowProcA(handle, message, wParam, lParam);
}

static HWND CreateReceiverWindow(void) {
  WNDCLASSA windowClass;
  ZeroMemory(&windowClass, sizeof windowClass);
  windowClass.lpfnWndProc = ReceiverWindowProcedure;
  windowClass.hInstance = (HINSTANCE)&__ImageBase;
  windowClass.lpszClassName = windowClassName;
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, windowClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                         (HINSTANCE)&__ImageBase, NULL);
}

/* Registers the collection for the library's window unless the process holds it, with the
   notice of device removals where the system has it (from Vista on). */
static void RegisterIfFree(unsigned collection) {
  HWND holder;
  registered[collection] = !FindRegistration(collection, &holder) &&
                           (Register(collection, RIDEV_INPUTSINK | RIDEV_DEVNOTIFY, window) ||
                            Register(collection, RIDEV_INPUTSINK, window));
}

/* Registers the receiver's button collection and, beside it, the consumer-page collection
   that carries Guide and Details, each only where nothing in the process holds it. */
void MceReceiverOpen(void) {
  HWND holder;
  unsigned collection;
  MceReceiverClose();
  MceDecoderReset(&decoder);
  reportSeen = 0;
  reportingDevice = NULL;
  if (FindRegistration(0, &holder)) {
    state = HELD_ELSEWHERE;
    return;
  }
  window = CreateReceiverWindow();
  if (window != NULL) {
    for (collection = 0; collection < COLLECTION_COUNT; ++collection) RegisterIfFree(collection);
    sessionNotified = WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
  }
  state = registered[0] ? LISTENING : UNAVAILABLE;
}

void MceReceiverClose(void) {
  HWND holder;
  unsigned collection;
  for (collection = 0; collection < COLLECTION_COUNT; ++collection) {
    if (registered[collection] && FindRegistration(collection, &holder) && holder == window) {
      Register(collection, RIDEV_REMOVE, NULL);
    }
    registered[collection] = 0;
  }
  if (sessionNotified) WTSUnRegisterSessionNotification(window);
  sessionNotified = 0;
  if (window != NULL) DestroyWindow(window);
  window = NULL;
  UnregisterClassA(windowClassName, (HINSTANCE)&__ImageBase);
  state = CLOSED;
}

int MceReceiverNextReport(void* source, RemoteReport* report) {
  (void)source;
  return state == LISTENING && MceDecoderNextReport(&decoder, GetTickCount(), report);
}

/* Whether the system lists a device of the receiver's button collection: a receiver is
   plugged in. */
static int ReceiverPluggedIn(void) {
  RAWINPUTDEVICELIST* devices;
  UINT count = 0;
  UINT i;
  int found = 0;
  if (GetRawInputDeviceList(NULL, &count, sizeof *devices) != 0 || count == 0) return 0;
  devices = (RAWINPUTDEVICELIST*)HeapAlloc(GetProcessHeap(), 0, count * sizeof *devices);
  if (devices == NULL) return 0;
  if (GetRawInputDeviceList(devices, &count, sizeof *devices) != (UINT)-1) {
    for (i = 0; i < count && !found; ++i) {
      RID_DEVICE_INFO device;
      UINT size = sizeof device;
      device.cbSize = sizeof device;
      found =
          devices[i].dwType == RIM_TYPEHID &&
          GetRawInputDeviceInfoA(devices[i].hDevice, RIDI_DEVICEINFO, &device, &size) != (UINT)-1 &&
          device.hid.usUsagePage == receiverCollections[0][0] &&
          device.hid.usUsage == receiverCollections[0][1];
    }
  }
  HeapFree(GetProcessHeap(), 0, devices);
  return found;
}

void MceReceiverDescribe(MessageText* line) {
  static const char* const states[] = {
      "closed", "listening", "held by another part of the player (raw input already registered)",
      "unavailable (raw input could not be registered)"};
  MessageClear(line);
  MessageAppend(line, "Media Center receiver: ");
  if (state == LISTENING && !ReceiverPluggedIn()) {
    MessageAppend(line, "none plugged in");
    return;
  }
  MessageAppend(line, states[state]);
  if (state != LISTENING) return;
  if (!reportSeen) {
    MessageAppend(line, ", no reports seen yet");
    return;
  }
  MessageAppend(line, ", last report at ");
  MessageAppendClockTime(line, lastReportTime.wHour, lastReportTime.wMinute,
                         lastReportTime.wSecond);
}
