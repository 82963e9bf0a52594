/* Noticing that the computer slept, from a clock that runs on through sleep and one that
   stops. */
#include "irremote/lirc/sleep_detector.h"

void SleepDetectorStart(SleepDetector* detector, uint32_t wallMs, uint32_t awakeMs) {
  detector->lastWallMs = wallMs;
  detector->lastAwakeMs = awakeMs;
}

int SleepDetectorSlept(SleepDetector* detector, uint32_t wallMs, uint32_t awakeMs) {
  uint32_t wallElapsed = wallMs - detector->lastWallMs;
  uint32_t awakeElapsed = awakeMs - detector->lastAwakeMs;
  SleepDetectorStart(detector, wallMs, awakeMs);
  return wallElapsed > awakeElapsed && wallElapsed - awakeElapsed >= SLEEP_DETECTOR_LEAST_SLEEP_MS;
}
