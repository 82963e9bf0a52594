/* Which reports of a held button pass, by a binding's repeat and delay. */
#include "irremote/presses/repeat_filter.h"

int RepeatPasses(unsigned repeat, unsigned delay, unsigned long count) {
  if (count == 0) return 1;
  if (repeat == 0 || count <= delay) return 0;
  return (count - delay - 1) % repeat == 0;
}
