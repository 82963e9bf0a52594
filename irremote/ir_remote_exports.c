/* The exported functions of IRRemote.dll: the IR receiver interface that the plugin calls,
   served from the button presses that a LIRC server reports over the network and that a Media
   Center receiver reports as raw input, as the user's button map binds them. */
#include <string.h>
#include <windows.h>

#include "irremote/ir_display_settings.h"
#include "irremote/ir_learning.h"
#include "irremote/ir_status.h"
#include "irremote/lirc/lirc_connection.h"
#include "irremote/lirc/lirc_report_reader.h"
#include "irremote/map/bindings_text.h"
#include "irremote/map/button_map_watch.h"
#include "irremote/presses/learned_press_text.h"
#include "irremote/presses/report_notify.h"
#include "irremote/presses/reported_presses.h"
#include "irremote/receiver/mce_receiver.h"
#include "irremote/remote_key_codes.h"
#include "irremote/settings/settings_watch.h"
#include "irremote/status_text.h"

#define IR_EXPORT __declspec(dllexport) DWORD WINAPI

enum {
  LIBRARY_VERSION = 0x0103,
  /* Reads from the server in one poll at most: 64 reads of up to 512 bytes. */
  RECEIVES_PER_POLL = 64
};

static LircReportReader lircReader;
static const ReportSource sources[] = {{LircNextReport, &lircReader},
                                       {MceReceiverNextReport, NULL}};
static ReportedPresses presses;
static int libraryOpen;

static void ResetReceiving(void) {
  LircReportReaderReset(&lircReader, LircConnectionReceive);
  ReportedPressesReset(&presses);
}

/* Starts reading the settings and the button map in the background, connecting to the LIRC
   server (at the settings' address once their first reading is in, unless ZEDO_LIRC names
   one), and listens to a Media Center receiver. The two first readings are awaited together.
   The low byte of the result is 1 when the server's address is usable (whether or not a server
   answers yet), 0 when ZEDO_LIRC cannot be used. After a failure the caller does not close:
   nothing is left open then, no thread, receiver window or registration that would outlive the
   library once it is freed. */
IR_EXPORT IR_Open(HWND window, DWORD reserved1, DWORD reserved2, DWORD reserved3) {
  (void)window;
  (void)reserved1;
  (void)reserved2;
  (void)reserved3;
  ReportedPressesOpen(&presses, sources, sizeof sources / sizeof sources[0]);
  ResetReceiving();
  SettingsWatchStart();
  ButtonMapWatchOpen();
  SettingsWatchAwaitFirstReading();
  if (!LircConnectionOpen(SettingsWatchAddress())) {
    ButtonMapWatchClose();
    SettingsWatchClose();
    return 0;
  }
  MceReceiverOpen();
  libraryOpen = 1;
  return 1;
}

IR_EXPORT IR_Close(HWND window, DWORD reserved) {
  (void)window;
  (void)reserved;
  ReportNotifySet(NULL, 0);
  LircConnectionClose();
  ButtonMapWatchClose();
  SettingsWatchClose();
  MceReceiverClose();
  ResetReceiving();
  libraryOpen = 0;
  return 1;
}

/* Takes the readings of the settings and the map that the threads made since the last call. */
static void TakeNewReadings(void) {
  if (SettingsWatchRefresh()) LircConnectionFollowSettings(SettingsWatchAddress());
  if (ButtonMapWatchRefresh()) PressCoalescerForgetBindings(&presses.coalescer);
}

/* Returns the next button press reported by the server or the receiver as REMOTE_KEY_RESULT (its
   key code and its binding's number), or 0 when there is none; never waits. The press's repeat
   count (0 for a new press) goes to *repeatCount. */
IR_EXPORT IR_GetKeyCode(DWORD* repeatCount) {
  RemotePress press;
  if (!libraryOpen) return 0;
  ReportNotifyTaken();
  TakeNewReadings();
  LircReportReaderAllowReceives(&lircReader, RECEIVES_PER_POLL);
  if (!TakeReportedPress(&presses, ButtonMapWatchTable(), &press)) return 0;
  if (repeatCount != NULL) *repeatCount = (DWORD)press.repeat;
  return REMOTE_KEY_RESULT(press.keyCode, press.argument);
}

/* Optional: from now on a report that arrives posts message to window (the plugin then polls
   at once); window NULL stops it. The posts end at IR_Close. */
IR_EXPORT IR_SetReportNotify(HWND window, DWORD message) {
  ReportNotifySet(window, (UINT)message);
  return 1;
}

IR_EXPORT IR_GetVersion(void) { return LIBRARY_VERSION; }

/* 1 while the receiver is open and its server connection is up, 0 otherwise. */
IR_EXPORT IR_Power(void) { return (DWORD)(libraryOpen && LircConnectionIsUp()); }

static unsigned WriteStatus(char* text, unsigned size) {
  MessageText server, receiver, map, problem, settingsProblem;
  StatusSources sources;
  LircConnectionDescribe(&server);
  MceReceiverDescribe(&receiver);
  ButtonMapWatchDescribe(&map);
  ButtonMapWatchDescribeProblem(&problem);
  SettingsWatchDescribeProblem(&settingsProblem);
  sources.serverLine = server.text;
  sources.receiverLine = receiver.text;
  sources.mapLine = map.text;
  sources.problemLine = problem.text;
  sources.settingsProblemLine = settingsProblem.text;
  sources.last = &presses.last;
  sources.mapPath = ButtonMapWatchPath();
  return WriteStatusLines(&sources, text, size);
}

static unsigned WriteBindings(char* text, unsigned size) {
  FileInForce mapFile, settingsFile;
  ButtonMapWatchFile(&mapFile);
  SettingsWatchFile(&settingsFile);
  return WriteBindingsText(&mapFile, &settingsFile, ButtonMapWatchTable(), text, size);
}

/* The part of the status (ir_status.h) as CR LF text in text, cut to size - 1 characters;
   returns its length. A reading of the files that is done is taken first, so that a setup that
   had them read again sees them once they are read. */
IR_EXPORT IR_GetStatus(DWORD part, char* text, DWORD size) {
  if (text == NULL || size == 0) return 0;
  text[0] = '\0';
  if (libraryOpen) TakeNewReadings();
  if (part == IR_STATUS_LINES) return WriteStatus(text, size);
  if (part == IR_STATUS_LIRCRC_BLOCK) return WriteLircrcBlock(&presses.last, text, size);
  if (part == IR_STATUS_BINDINGS) return WriteBindings(text, size);
  return 0;
}

/* Optional (ir_learning.h): the next report of a button from either source as
   "REMOTE<TAB>BUTTON<TAB>REPEAT", whatever the map says of it; 0 when none waits. Nothing
   reaches IR_GetKeyCode of what is learned: it starts afresh at a new press. */
IR_EXPORT IR_LearnPress(char* text, DWORD size) {
  RemoteReport report;
  if (text == NULL || size == 0) return 0;
  text[0] = '\0';
  if (!libraryOpen) return 0;
  ReportNotifyTaken();
  TakeNewReadings();
  LircReportReaderAllowReceives(&lircReader, RECEIVES_PER_POLL);
  if (!TakeLearnedReport(&presses, ButtonMapWatchTable(), &report)) return 0;
  /* More may wait already received, which no arrival will post: the caller is called back. */
  ReportNotifyPost();
  return WriteLearnedPress(&report, text, size);
}

/* Optional (ir_learning.h): the map and settings.ini read again at once by their threads; the
   next call takes the readings once done. */
IR_EXPORT IR_RereadFiles(void) {
  ButtonMapWatchReadNow();
  SettingsWatchReadNow();
  return 1;
}

/* Optional: the display settings in force (ir_display_settings.h) in the first size bytes of
   *settings; returns the count filled. Cheap and without a lock: the plugin asks at every
   press that it shows. */
IR_EXPORT IR_GetDisplaySettings(IrDisplaySettings* settings, DWORD size) {
  IrDisplaySettings inForce;
  DWORD filled = size < sizeof inForce ? size : (DWORD)sizeof inForce;
  if (settings == NULL) return 0;
  SettingsWatchDisplay(&inForce);
  memcpy(settings, &inForce, filled);
  return filled;
}
