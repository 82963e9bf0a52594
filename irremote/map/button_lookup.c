/* Finding the binding that a daemon's report of a button press sets off. */
#include "irremote/map/button_lookup.h"

#include <stddef.h>
#include <string.h>

#include "irremote/ascii_text.h"
#include "irremote/presses/repeat_filter.h"

/* Both searches go through the table in order and share one name test, in which a binding's "*"
   matches whatever was reported. FindButtonBindingByName stops at the first name match, while
   FindButtonBinding also asks whether the binding acts on this repeat and may go on to later ones. */
static int NameMatches(const char* known, const char* name, unsigned length) {
  return strcmp(known, BUTTON_MAP_ANY) == 0 || AsciiNameEquals(known, name, length);
}

static int NamesMatch(const ButtonBinding* binding, const char* remote, unsigned remoteLength,
                      const char* button, unsigned buttonLength) {
  return NameMatches(binding->remote, remote, remoteLength) &&
         NameMatches(binding->button, button, buttonLength);
}

const ButtonBinding* FindButtonBindingByName(ButtonTable table, const char* remote,
                                             unsigned remoteLength, const char* button,
                                             unsigned buttonLength) {
  unsigned i;
  for (i = 0; i < table.count; ++i) {
    if (NamesMatch(&table.bindings[i], remote, remoteLength, button, buttonLength)) {
      return &table.bindings[i];
    }
  }
  return NULL;
}

static int IsBuiltIn(const ButtonBinding* binding) { return binding->line == 0; }

/* "nothing" acts on every repeat count, so it ends the search and no later entry gets the button's
   repeats. */
static int Acts(const ButtonBinding* binding, unsigned long count) {
  return binding->keyCode == BUTTON_MAP_NOTHING ||
         RepeatPasses(binding->repeat, binding->delay, count);
}

const ButtonBinding* FindButtonBinding(ButtonTable table, const char* remote, unsigned remoteLength,
                                       const char* button, unsigned buttonLength,
                                       unsigned long count) {
  int namedByFile = 0;
  unsigned i;
  for (i = 0; i < table.count; ++i) {
    const ButtonBinding* binding = &table.bindings[i];
    if (!NamesMatch(binding, remote, remoteLength, button, buttonLength)) continue;
    /* A file entry with repeat 0 holds back a button's first repeat, which a built-in entry with
       repeat 1 would let through but for this stop. Returning at once relies on the file's entries
       standing before the built-in ones. */
    if (namedByFile && IsBuiltIn(binding)) return NULL;
    if (Acts(binding, count)) return binding;
    if (!IsBuiltIn(binding)) namedByFile = 1;
  }
  return NULL;
}
