/* zedo-buttons: checks a button map file as IRRemote.dll reads it and shows the buttons in
   force; prints the built-in table as a lircrc file. */
#include <stdio.h>
#include <string.h>

#include "tools/zedo-buttons/check_command.h"
#include "tools/zedo-buttons/default_command.h"
#include "tools/zedo-buttons/function_list.h"
#include "tools/zedo-buttons/map_in_use.h"
#include "tools/zedo-buttons/utf8_arguments.h"

/* Chooses a command by the number of arguments and the first of them, and returns the command's
   result as the exit status. The arguments are turned into UTF-8 before they are compared or
   passed on as a path. Whatever fits no command, a surplus argument included, ends with status 2,
   distinct from the 1 of a check that found problems. */
enum { EXIT_USAGE = 2 };

static const char usage[] =
    "usage: zedo-buttons check [FILE] | zedo-buttons default | zedo-buttons --help\n";

/* Printed with fputs, so the percent signs around APPDATA stand for themselves; as a printf format
   they would have to be doubled. */
static const char help[] =
    "zedo-buttons: checks a button map for ZEDO Remote (gen_zedo.dll) and shows what\n"
    "each button of the remote does with it.\n"
    "\n"
    "  zedo-buttons check\n"
    "      Checks the button map file that the plugin reads: %APPDATA%\\Zedo\\lircrc,\n"
    "      or lircrc.txt there while lircrc is absent, or the file that ZEDO_LIRCRC\n"
    "      names. Says so when there is none (the built-in buttons are then in force).\n"
    "  zedo-buttons check FILE\n"
    "      Reads FILE as the plugin reads its button map. Prints each problem as\n"
    "      FILE:LINE: message (lines of other programs get a note), then which map is in\n"
    "      force and the table of buttons that results: remote, button, function, repeat,\n"
    "      delay, and where the entry comes from (a line of FILE, or built-in). Exit\n"
    "      status 1 when the file has problems (each skips its entry), 0 otherwise.\n"
    "  zedo-buttons default\n"
    "      Prints the built-in buttons as a lircrc file.\n"
    "  zedo-buttons --help\n"
    "      Prints this text and the functions.\n"
    "\n"
    "On Windows, open a Command Prompt in the folder of zedo-buttons.exe (in File\n"
    "Explorer, type cmd into the address bar of that folder and press Enter), then type:\n"
    "  zedo-buttons check\n"
    "The button map's format and the functions are explained in gen_zedo.txt, \"Choosing\n"
    "your buttons\".\n"
    "\n";

int main(int argc, char** argv) {
  /* The result holds argc strings whether the conversion succeeded or the original argv came back,
     so the indexes below suit both. */
  argv = Utf8Arguments(argc, argv);
  /* The count is tested before strcmp in each case, so a run without arguments never compares a
     missing argv[1]. */
  if (argc == 2 && strcmp(argv[1], "check") == 0) return CheckMapInUse();
  if (argc == 3 && strcmp(argv[1], "check") == 0) return CheckButtonMapFile(argv[2]);
  if (argc == 2 && strcmp(argv[1], "default") == 0) return PrintDefaultMap();
  if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "/?") == 0)) {
    fputs(help, stdout);
    PrintFunctionList(stdout);
    return 0;
  }
  /* Help that was asked for goes to standard output; after misuse it goes to standard error, out
     of any redirected output. */
  fputs(usage, stderr);
  PrintFunctionList(stderr);
  return EXIT_USAGE;
}
