/* mce_rawinput_probe [BUTTON [PAIRS]]: registers raw input for the Media Center remote
   collection (usage page 0xFFBC, usage 0x88) on a window of its own (RIDEV_INPUTSINK), waits
   for the virtual receiver to appear, then pushes PAIRS (default 1) presses of BUTTON (default
   0x47) and their releases through the driver's control device, each when the one before has
   arrived, then a press and its release back to back. Prints every WM_INPUT report (device
   usages, bytes) and the time from push to WM_INPUT; fails when a report does not arrive within
   5 s, arrives changed or out of order. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
#include <winioctl.h>

#include "mce_push.h"

#define MCE_USAGE_PAGE 0xFFBC
#define MCE_USAGE 0x88
#define MCE_REPORT_ID 2
#define DEVICE_WAIT_MS 20000
#define REPORT_WAIT_MS 5000
#define MAX_PAIRS 1000

typedef struct {
  USHORT usage_page;
  USHORT usage;
  BYTE bytes[MCE_PUSH_MAX_REPORT];
  DWORD size;
} received_report;

static HWND make_window(void) {
  WNDCLASSA window_class = {.lpfnWndProc = DefWindowProcA,
                            .hInstance = GetModuleHandleA(NULL),
                            .lpszClassName = "mce_rawinput_probe"};
  RegisterClassA(&window_class);
  return CreateWindowA("mce_rawinput_probe", "mce_rawinput_probe", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                       100, NULL, NULL, window_class.hInstance, NULL);
}

static BOOL device_usages(HANDLE device, USHORT* usage_page, USHORT* usage) {
  RID_DEVICE_INFO info = {.cbSize = sizeof(info)};
  UINT size = sizeof(info);
  if (GetRawInputDeviceInfoA(device, RIDI_DEVICEINFO, &info, &size) == (UINT)-1) return FALSE;
  if (info.dwType != RIM_TYPEHID) return FALSE;
  *usage_page = info.hid.usUsagePage;
  *usage = info.hid.usUsage;
  return TRUE;
}

static BOOL receiver_present(void) {
  RAWINPUTDEVICELIST devices[64];
  UINT count = ARRAYSIZE(devices);
  count = GetRawInputDeviceList(devices, &count, sizeof(devices[0]));
  if (count == (UINT)-1) return FALSE;
  for (UINT i = 0; i < count; i++) {
    USHORT usage_page, usage;
    if (device_usages(devices[i].hDevice, &usage_page, &usage) && usage_page == MCE_USAGE_PAGE &&
        usage == MCE_USAGE) {
      char name[256];
      UINT name_size = sizeof(name);
      if (GetRawInputDeviceInfoA(devices[i].hDevice, RIDI_DEVICENAME, name, &name_size) == (UINT)-1)
        name[0] = 0;
      printf("raw input device %04X/%02X: %s\n", usage_page, usage, name);
      return TRUE;
    }
  }
  return FALSE;
}

static BOOL wait_for_receiver(void) {
  for (DWORD waited = 0; waited < DEVICE_WAIT_MS; waited += 100) {
    if (receiver_present()) return TRUE;
    Sleep(100);
  }
  return FALSE;
}

static BOOL read_report(HRAWINPUT handle, received_report* report) {
  BYTE buffer[sizeof(RAWINPUT) + 64];
  UINT size = sizeof(buffer);
  if (GetRawInputData(handle, RID_INPUT, buffer, &size, sizeof(RAWINPUTHEADER)) == (UINT)-1)
    return FALSE;
  const RAWINPUT* input = (const RAWINPUT*)buffer;
  if (input->header.dwType != RIM_TYPEHID || input->data.hid.dwCount < 1) return FALSE;
  report->size = input->data.hid.dwSizeHid;
  if (report->size > sizeof(report->bytes)) return FALSE;
  memcpy(report->bytes, input->data.hid.bRawData, report->size);
  return device_usages(input->header.hDevice, &report->usage_page, &report->usage);
}

/* Pumps messages until a WM_INPUT comes (TRUE) or REPORT_WAIT_MS pass. */
static BOOL wait_for_input(received_report* report) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
      BOOL got = message.message == WM_INPUT && read_report((HRAWINPUT)message.lParam, report);
      DispatchMessageA(&message);
      if (got) return TRUE;
    }
    DWORD waited = GetTickCount() - start;
    if (waited >= REPORT_WAIT_MS) return FALSE;
    MsgWaitForMultipleObjects(0, NULL, FALSE, REPORT_WAIT_MS - waited, QS_ALLINPUT);
  }
}

static void print_report(const char* what, const received_report* report, double microseconds) {
  printf("%s: WM_INPUT from %04X/%02X, report", what, report->usage_page, report->usage);
  for (DWORD i = 0; i < report->size; i++) printf(" %02X", report->bytes[i]);
  printf(", %.0f us after the push\n", microseconds);
}

typedef struct {
  const char* what;
  BYTE bytes[MCE_PUSH_MAX_REPORT];
  DWORD size;
  LARGE_INTEGER pushed;
} pushed_report;

static BOOL push(HANDLE control, pushed_report* report) {
  DWORD returned;
  QueryPerformanceCounter(&report->pushed);
  if (DeviceIoControl(control, IOCTL_MCE_PUSH_REPORT, report->bytes, report->size, NULL, 0,
                      &returned, NULL))
    return TRUE;
  fprintf(stderr, "%s: push failed: error %lu\n", report->what, GetLastError());
  return FALSE;
}

/* Waits for the WM_INPUT of REPORT and checks it; stores the latency in microseconds. */
static BOOL receive(const pushed_report* report, double* latency) {
  LARGE_INTEGER frequency, received;
  received_report got;
  if (!wait_for_input(&got)) {
    fprintf(stderr, "%s: no WM_INPUT within %d ms\n", report->what, REPORT_WAIT_MS);
    return FALSE;
  }
  QueryPerformanceCounter(&received);
  QueryPerformanceFrequency(&frequency);
  *latency = (received.QuadPart - report->pushed.QuadPart) * 1e6 / frequency.QuadPart;
  print_report(report->what, &got, *latency);
  if (got.usage_page != MCE_USAGE_PAGE || got.usage != MCE_USAGE || got.size != report->size ||
      memcmp(got.bytes, report->bytes, report->size)) {
    fprintf(stderr, "%s: the report arrived changed\n", report->what);
    return FALSE;
  }
  return TRUE;
}

/* One press and its release, each pushed when the one before has arrived. */
static BOOL press_then_release(HANDLE control, BYTE button, double* latencies) {
  pushed_report press = {"press", {MCE_REPORT_ID, button}, 2, {{0}}};
  pushed_report release = {"release", {MCE_REPORT_ID, 0}, 2, {{0}}};
  return push(control, &press) && receive(&press, &latencies[0]) && push(control, &release) &&
         receive(&release, &latencies[1]);
}

/* A press and its release pushed back to back: the release comes before hidclass asks for the
   next report, and must arrive after the press all the same. */
static BOOL press_and_release_together(HANDLE control, BYTE button) {
  pushed_report press = {"quick press", {MCE_REPORT_ID, button}, 2, {{0}}};
  pushed_report release = {"quick release", {MCE_REPORT_ID, 0}, 2, {{0}}};
  double latency;
  return push(control, &press) && push(control, &release) && receive(&press, &latency) &&
         receive(&release, &latency);
}

static int compare_doubles(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static void print_latencies(double* latencies, int count) {
  qsort(latencies, count, sizeof(latencies[0]), compare_doubles);
  printf("latency push -> WM_INPUT over %d reports: min %.0f us, median %.0f us, max %.0f us\n",
         count, latencies[0], latencies[count / 2], latencies[count - 1]);
}

static BOOL register_for_remote(HWND window) {
  RAWINPUTDEVICE remote = {.usUsagePage = MCE_USAGE_PAGE,
                           .usUsage = MCE_USAGE,
                           .dwFlags = RIDEV_INPUTSINK,
                           .hwndTarget = window};
  return RegisterRawInputDevices(&remote, 1, sizeof(remote));
}

static int run(BYTE button, int pairs) {
  HWND window = make_window();
  if (!window || !register_for_remote(window)) {
    fprintf(stderr, "cannot register raw input: error %lu\n", GetLastError());
    return 1;
  }
  if (!wait_for_receiver()) {
    fprintf(stderr, "no raw input device %04X/%02X after %d ms\n", MCE_USAGE_PAGE, MCE_USAGE,
            DEVICE_WAIT_MS);
    return 1;
  }
  HANDLE control = CreateFileA(MCE_PUSH_USER_PATH, GENERIC_READ | GENERIC_WRITE, 0, NULL,
                               OPEN_EXISTING, 0, NULL);
  if (control == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "cannot open %s: error %lu\n", MCE_PUSH_USER_PATH, GetLastError());
    return 1;
  }
  static double latencies[2 * MAX_PAIRS];
  BOOL ok = TRUE;
  for (int i = 0; ok && i < pairs; i++) ok = press_then_release(control, button, &latencies[2 * i]);
  ok = ok && press_and_release_together(control, button);
  CloseHandle(control);
  if (!ok) return 1;
  print_latencies(latencies, 2 * pairs);
  return 0;
}

int main(int argc, char** argv) {
  long button = argc > 1 ? strtol(argv[1], NULL, 0) : 0x47;
  long pairs = argc > 2 ? strtol(argv[2], NULL, 0) : 1;
  if (button < 1 || button > 0xFF || pairs < 1 || pairs > MAX_PAIRS) {
    fprintf(stderr, "usage: mce_rawinput_probe [BUTTON 1..255 [PAIRS 1..%d]]\n", MAX_PAIRS);
    return 2;
  }
  setvbuf(stdout, NULL, _IONBF, 0);
  return run((BYTE)button, (int)pairs);
}
