/* mce_push STEP...: pushes a timed script of input reports through the virtual receiver's
   control device. Each STEP is one of
     HH[:HH...]  a report, its bytes in hexadecimal, report ID first (02:26 presses Guide)
     +N          waits until N ms after the time the step before was due
     @LABEL      names the reports that follow (default "-")
     !unplug     removes the receiver's button device (device_actions.h)
     !lock       tells the IR library's receiver window that the session was locked
   Waits are counted from the script's start, so that they do not add up the time each push
   takes. For every report it prints "MICROSECONDS LABEL HH HH..." just before pushing it, for
   an action "MICROSECONDS LABEL !ACTION" once it is done; the time is QueryPerformanceCounter's,
   which Wine takes from the Unix CLOCK_MONOTONIC_RAW, so that a reader of the host's output on the
   Unix side can stamp lines on the same clock. Waits up to 20 s for the control device, which
   appears when the driver has started. */
#include "mce_push.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <winioctl.h>

#include "device_actions.h"

#define CONTROL_WAIT_MS 20000
#define LABEL_SIZE 64

typedef struct {
  BYTE bytes[MCE_PUSH_MAX_REPORT];
  DWORD size;
} report_bytes;

static LARGE_INTEGER frequency;

static LONGLONG now_microseconds(void) {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart / frequency.QuadPart * 1000000 +
         counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

/* Parses "HH[:HH...]"; FALSE when it is not a report of 1 to MCE_PUSH_MAX_REPORT bytes. */
static BOOL parse_report(const char* text, report_bytes* report) {
  report->size = 0;
  for (;;) {
    char* end;
    unsigned long byte = strtoul(text, &end, 16);
    if (end - text != 2 || byte > 0xFF || report->size == MCE_PUSH_MAX_REPORT) return FALSE;
    report->bytes[report->size++] = (BYTE)byte;
    if (*end == '\0') return TRUE;
    if (*end != ':') return FALSE;
    text = end + 1;
  }
}

/* Parses "+N" (N ms, 0 to one hour). */
static BOOL parse_wait(const char* text, LONGLONG* milliseconds) {
  char* end;
  if (text[0] != '+' || text[1] < '0' || text[1] > '9') return FALSE;
  unsigned long value = strtoul(text + 1, &end, 10);
  *milliseconds = (LONGLONG)value;
  return *end == '\0' && value <= 3600000;
}

typedef struct {
  const char* step;
  BOOL (*run)(void);
} device_action;

static const device_action actions[] = {{"!unplug", unplug_receiver},
                                        {"!lock", announce_session_lock}};

/* The action that STEP names, or NULL. */
static const device_action* find_action(const char* step) {
  for (size_t i = 0; i < sizeof(actions) / sizeof(actions[0]); i++)
    if (!strcmp(step, actions[i].step)) return &actions[i];
  return NULL;
}

/* Checks every step before anything is pushed. */
static BOOL script_valid(int count, char** steps) {
  for (int i = 0; i < count; i++) {
    report_bytes report;
    LONGLONG wait;
    BOOL valid = steps[i][0] == '@' ? strlen(steps[i]) < LABEL_SIZE
                 : steps[i][0] == '!'
                     ? find_action(steps[i]) != NULL
                     : parse_wait(steps[i], &wait) || parse_report(steps[i], &report);
    if (!valid) {
      fprintf(stderr, "mce_push: bad step '%s'\n", steps[i]);
      return FALSE;
    }
  }
  return TRUE;
}

static HANDLE open_control_device(void) {
  for (DWORD waited = 0;; waited += 100) {
    HANDLE control = CreateFileA(MCE_PUSH_USER_PATH, GENERIC_READ | GENERIC_WRITE, 0, NULL,
                                 OPEN_EXISTING, 0, NULL);
    if (control != INVALID_HANDLE_VALUE || waited >= CONTROL_WAIT_MS) return control;
    Sleep(100);
  }
}

static void sleep_until(LONGLONG due_microseconds) {
  LONGLONG left = due_microseconds - now_microseconds();
  if (left > 0) Sleep((DWORD)((left + 999) / 1000));
}

static BOOL push(HANDLE control, const char* label, const report_bytes* report) {
  DWORD returned;
  printf("%lld %s", now_microseconds(), label);
  for (DWORD i = 0; i < report->size; i++) printf(" %02X", report->bytes[i]);
  printf("\n");
  if (DeviceIoControl(control, IOCTL_MCE_PUSH_REPORT, (void*)report->bytes, report->size, NULL, 0,
                      &returned, NULL))
    return TRUE;
  fprintf(stderr, "mce_push: %s: push failed: error %lu\n", label, GetLastError());
  return FALSE;
}

static BOOL run_script(HANDLE control, int count, char** steps) {
  char label[LABEL_SIZE] = "-";
  LONGLONG due = now_microseconds();
  for (int i = 0; i < count; i++) {
    report_bytes report;
    LONGLONG wait;
    if (steps[i][0] == '@') {
      strcpy(label, steps[i] + 1);
    } else if (steps[i][0] == '!') {
      if (!find_action(steps[i])->run()) return FALSE;
      printf("%lld %s %s\n", now_microseconds(), label, steps[i]);
    } else if (parse_wait(steps[i], &wait)) {
      due += wait * 1000;
      sleep_until(due);
    } else if (parse_report(steps[i], &report) && !push(control, label, &report)) {
      return FALSE;
    }
  }
  return TRUE;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr,
            "usage: mce_push STEP...   (STEP: HH[:HH...] | +MS | @LABEL | !unplug | !lock)\n");
    return 2;
  }
  if (!script_valid(argc - 1, argv + 1)) return 2;
  setvbuf(stdout, NULL, _IONBF, 0);
  QueryPerformanceFrequency(&frequency);
  HANDLE control = open_control_device();
  if (control == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "mce_push: cannot open %s: error %lu\n", MCE_PUSH_USER_PATH, GetLastError());
    return 1;
  }
  BOOL pushed = run_script(control, argc - 1, argv + 1);
  CloseHandle(control);
  return pushed ? 0 : 1;
}
