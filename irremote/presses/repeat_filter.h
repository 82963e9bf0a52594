/* Which reports of a held button pass, by a binding's repeat and delay. */
#ifndef ZEDO_IRREMOTE_REPEAT_FILTER_H
#define ZEDO_IRREMOTE_REPEAT_FILTER_H

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the report with the daemon's repeat count passes: the first press (count 0) always;
   with repeat 0 no repeat; else, once the first delay repeats are past, the first repeat after
   them and every repeat-th one from there. */
int RepeatPasses(unsigned repeat, unsigned delay, unsigned long count);

#ifdef __cplusplus
}
#endif

#endif
