/* The button table in force with a map read from a file: its entries over the built-in ones. */
#include "irremote/map/button_map_in_force.h"

#include "irremote/map/built_in_button_map.h"

ButtonTable ButtonMapInForce(ButtonMap* map) {
  ButtonTable builtIn = BuiltInButtonTable();
  ButtonTable table;
  unsigned i;
  if (map->count == 0) return builtIn;
  table.bindings = map->bindings;
  table.count = map->count;
  if (map->ownEntriesOnly) return table;
  for (i = 0; i < builtIn.count; ++i) map->bindings[map->count + i] = builtIn.bindings[i];
  table.count += builtIn.count;
  return table;
}
