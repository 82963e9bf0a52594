/* Noticing that the computer slept, from two clocks read now and then: one that runs on
   through sleep (GetTickCount) and one that stops (QueryUnbiasedInterruptTime). After a
   sleep the first has gained on the second by the time asleep. */
#ifndef ZEDO_IRREMOTE_SLEEP_DETECTOR_H
#define ZEDO_IRREMOTE_SLEEP_DETECTOR_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A gain smaller than this is the clocks' own drift and granularity, not a sleep. */
#define SLEEP_DETECTOR_LEAST_SLEEP_MS 2000u

typedef struct SleepDetector {
  uint32_t lastWallMs;
  uint32_t lastAwakeMs;
} SleepDetector;

/* Both readings in milliseconds; either clock may wrap around. */
void SleepDetectorStart(SleepDetector* detector, uint32_t wallMs, uint32_t awakeMs);

/* 1 when the computer slept since the last reading. */
int SleepDetectorSlept(SleepDetector* detector, uint32_t wallMs, uint32_t awakeMs);

#ifdef __cplusplus
}
#endif

#endif
