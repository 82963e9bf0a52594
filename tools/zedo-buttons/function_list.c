/* The list of the functions that a config line may name, with the number each takes, made from
   the function table. */
#include "tools/zedo-buttons/function_list.h"

#include "irremote/map/function_table.h"

/* How the number follows the name in a config value. */
static const char* NumberForm(FunctionArgument argument) {
  switch (argument) {
    case ARGUMENT_OPTIONAL:
      return " [N]";
    case ARGUMENT_REQUIRED:
      return " N";
    case ARGUMENT_SIGNED:
      return " +N | -N";
    case ARGUMENT_NONE:
      break;
  }
  return "";
}

static void PrintFunction(FILE* out, const ButtonFunction* function) {
  char form[40];
  snprintf(form, sizeof form, "%s%s", function->name, NumberForm(function->argument));
  if (function->argument == ARGUMENT_NONE) {
    fprintf(out, "  %s\n", form);
    return;
  }
  fprintf(out, "  %-22s N from %u to %u (%s)\n", form, (unsigned)function->least,
          (unsigned)function->most, function->unit);
}

void PrintFunctionList(FILE* out) {
  unsigned index;
  const ButtonFunction* function;
  fprintf(out, "The functions, for \"config =\" in a block for gen_zedo:\n");
  for (index = 0; (function = ButtonFunctionAt(index)) != NULL; ++index) {
    PrintFunction(out, function);
  }
}
