/* zedo-buttons default: the built-in table as a lircrc file. */
#include "tools/zedo-buttons/default_command.h"

#include <stdio.h>

#include "irremote/map/built_in_button_map.h"
#include "tools/zedo-buttons/function_text.h"

/* Prints a commented heading and then one begin/end block for each built-in binding. The blocks
   keep the table's order, because entries are tried from the top down. Each block's function text
   lives in a local MessageText, so it is printed before the function returns. */
static void PrintBlock(const ButtonBinding* binding) {
  MessageText function;
  printf("\nbegin\n    prog = gen_zedo\n    remote = %s\n    button = %s\n", binding->remote,
         binding->button);
  printf("    config = %s\n    repeat = %u\n    delay = %u\nend\n",
         FunctionText(binding, &function), (unsigned)binding->repeat, (unsigned)binding->delay);
}

int PrintDefaultMap(void) {
  ButtonTable table = BuiltInButtonTable();
  unsigned i;
  printf(
      "# The built-in buttons of gen_zedo as a lircrc file. A button map needs only the\n"
      "# blocks that change something: every button it does not name keeps its built-in\n"
      "# meaning. repeat = 1: a held button acts at every repeat; repeat = 0: only the first\n"
      "# report of a press acts.\n");
  /* Each block starts with an empty line, which also sets the first one off from the heading. */
  for (i = 0; i < table.count; ++i) PrintBlock(&table.bindings[i]);
  return 0;
}
