/* zedo-buttons check: a button map file as IRRemote.dll reads it, and the table in force. */
#include "tools/zedo-buttons/check_command.h"

#include <stdio.h>

#include "irremote/map/button_map_file.h"
#include "irremote/map/button_map_in_force.h"
#include "tools/zedo-buttons/function_text.h"

/* Fills one static map from a file, or empties it, then prints the table that ButtonMapInForce
   makes of it. Both commands share this map and the table printing, so the map has to be set
   before either print function reads it. */
static ButtonMap map;

/* Notes and problems print alike; only the count that ReadButtonMapFile returns decides the exit
   status. */
static void PrintMessage(void* context, ButtonMapMessageKind kind, const char* message) {
  (void)context;
  (void)kind;
  printf("%s\n", message);
}

static void PrintMapInForce(const char* path) {
  if (map.count == 0) {
    printf("Button map: the built-in buttons (no usable entry in %s)\n", path);
    return;
  }
  printf("Button map: %s, %u %s, %s the built-in buttons\n", path, map.count,
         map.count == 1 ? "entry" : "entries", map.ownEntriesOnly ? "instead of" : "over");
}

static void PrintRow(const ButtonBinding* binding) {
  MessageText function;
  char source[24];
  if (binding->line == 0) {
    snprintf(source, sizeof source, "built-in");
  } else {
    snprintf(source, sizeof source, "line %u", binding->line);
  }
  printf("%-16s %-24s %-20s %6u %6u  %s\n", binding->remote, binding->button,
         FunctionText(binding, &function), (unsigned)binding->repeat, (unsigned)binding->delay,
         source);
}

static void PrintTable(ButtonTable table) {
  unsigned i;
  printf("Tried from the top down; for a button that a line of the file names, the built-in\n");
  printf("entries are not tried.\n");
  printf("%-16s %-24s %-20s %6s %6s  %s\n", "remote", "button", "function", "repeat", "delay",
         "from");
  for (i = 0; i < table.count; ++i) PrintRow(&table.bindings[i]);
}

void PrintBuiltInTable(void) {
  map.count = 0;
  map.ownEntriesOnly = 0;
  PrintTable(ButtonMapInForce(&map));
}

int CheckButtonMapFile(const char* path) {
  unsigned problems = ReadButtonMapFile(path, &map, PrintMessage, NULL);
  PrintMapInForce(path);
  PrintTable(ButtonMapInForce(&map));
  /* The count is reduced to 0 or 1, because a system that keeps eight bits of an exit status would
     report 256 problems as 0. */
  return problems != 0;
}
