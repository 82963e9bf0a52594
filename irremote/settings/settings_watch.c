/* The settings in force, read by a thread of the library (file_watch.h) from settings.ini
   or, while it is absent, settings.ini.txt (map_file_location.h). The display settings of each
   reading are also published at once in one packed value, so that any thread reads them
   without a lock; the rest of the reading in force is the player's thread's. */
#include "irremote/settings/settings_watch.h"

#include "irremote/file_watch.h"
#include "irremote/settings/settings_reading.h"

/* The display settings in one value: show in bit 0, the position in bits 1 and 2, the
   milliseconds above. */
#define PACKED_DISPLAY(show, position, milliseconds) \
  ((LONG)((show) | (position) << 1 | (milliseconds) << 3))

static volatile LONG displayInForce =
    PACKED_DISPLAY(1, IR_DISPLAY_BOTTOM, IR_DISPLAY_DEFAULT_MILLISECONDS);

static void PublishDisplay(const IrDisplaySettings* display) {
  InterlockedExchange(&displayInForce,
                      PACKED_DISPLAY(display->show, display->position, display->milliseconds));
}

void SettingsWatchDisplay(IrDisplaySettings* display) {
  LONG packed = InterlockedCompareExchange(&displayInForce, 0, 0);
  display->show = (unsigned long)packed & 1;
  display->position = (unsigned long)packed >> 1 & 3;
  display->milliseconds = (unsigned long)packed >> 3;
}

static void* ReadSettings(const WCHAR* path, const FileInForce* file, const MapLocation* location,
                          DWORD* error) {
  (void)location;
  return ReadSettingsFile(path, file->path, error);
}

static void PublishReading(const void* reading) {
  PublishDisplay(&((const SettingsReading*)reading)->settings.display);
}

static const FileWatchKind settingsFile = {FindSettingsLocation, ReadSettings, PublishReading};

static FileWatch watch;

static const SettingsReading* InForce(void) { return (const SettingsReading*)watch.inForce; }

void SettingsWatchStart(void) {
  Settings defaults;
  FileWatchClose(&watch);
  SettingsDefaults(&defaults);
  PublishDisplay(&defaults.display);
  FileWatchStart(&watch, &settingsFile);
}

void SettingsWatchAwaitFirstReading(void) { FileWatchAwaitFirstReading(&watch); }

void SettingsWatchClose(void) { FileWatchClose(&watch); }

int SettingsWatchRefresh(void) { return FileWatchRefresh(&watch); }

void SettingsWatchReadNow(void) { FileWatchReadNow(&watch); }

const LircAddress* SettingsWatchAddress(void) {
  return InForce() != NULL && InForce()->settings.hasAddress ? &InForce()->settings.address : NULL;
}

int SettingsWatchDescribeProblem(MessageText* line) {
  return FileWatchDescribeProblem(
      &watch, line, "Settings problem: ", InForce() != NULL ? &InForce()->problems : NULL);
}

void SettingsWatchFile(FileInForce* file) { FileWatchFile(&watch, file); }
