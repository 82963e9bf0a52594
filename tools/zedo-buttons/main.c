/* zedo-buttons: checks a button map file as IRRemote.dll reads it, and prints the built-in
   table as a lircrc file.
     zedo-buttons check FILE   every problem as FILE:LINE: message (exit 1), else the table
     zedo-buttons default      the built-in table as a lircrc file */
#include <stdio.h>
#include <string.h>

#include "irremote/built_in_button_map.h"
#include "irremote/button_functions.h"
#include "irremote/button_map_file.h"

enum { EXIT_PROBLEMS = 1, EXIT_USAGE = 2 };

static ButtonMap map;

static void PrintProblem(void* context, const char* message) {
  (void)context;
  fprintf(stderr, "%s\n", message);
}

/* The function's name, or the key code in decimal when no function has it. */
static const char* FunctionText(unsigned short keyCode, char* buffer, size_t size) {
  const char* name = ButtonFunctionName(keyCode);
  if (name != NULL) return name;
  snprintf(buffer, size, "%u", (unsigned)keyCode);
  return buffer;
}

static void PrintTable(ButtonTable table) {
  unsigned i;
  char number[8];
  printf("%-16s %-24s %-14s %6s %6s\n", "remote", "button", "function", "repeat", "delay");
  for (i = 0; i < table.count; ++i) {
    const ButtonBinding* binding = &table.bindings[i];
    printf("%-16s %-24s %-14s %6u %6u\n", binding->remote, binding->button,
           FunctionText(binding->keyCode, number, sizeof number), (unsigned)binding->repeat,
           (unsigned)binding->delay);
  }
}

static int Check(const char* path) {
  ButtonTable table;
  if (ReadButtonMapFile(path, &map, PrintProblem, NULL) != 0) return EXIT_PROBLEMS;
  table.bindings = map.bindings;
  table.count = map.count;
  PrintTable(table);
  return 0;
}

static int PrintDefault(void) {
  ButtonTable table = BuiltInButtonTable();
  unsigned i;
  char number[8];
  printf(
      "# The built-in button table of gen_zedo as a lircrc file. repeat = 1: a held button\n"
      "# acts at every repeat; repeat = 0: only the first report of a press acts.\n");
  for (i = 0; i < table.count; ++i) {
    const ButtonBinding* binding = &table.bindings[i];
    printf("\nbegin\n    prog = gen_zedo\n    remote = %s\n    button = %s\n", binding->remote,
           binding->button);
    printf("    config = %s\n    repeat = %u\n    delay = %u\nend\n",
           FunctionText(binding->keyCode, number, sizeof number), (unsigned)binding->repeat,
           (unsigned)binding->delay);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "check") == 0) return Check(argv[2]);
  if (argc == 2 && strcmp(argv[1], "default") == 0) return PrintDefault();
  fprintf(stderr, "usage: zedo-buttons check FILE | zedo-buttons default\n");
  return EXIT_USAGE;
}
