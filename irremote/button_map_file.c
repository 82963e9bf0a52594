/* Reads a button map from a lircrc file. */
#include "irremote/button_map_file.h"

#include <stdio.h>
#include <stdlib.h>

#include "irremote/button_map_parser.h"
#include "irremote/message_text.h"

/* One byte past the size limit tells that the file is larger. */
enum { READ_SIZE = BUTTON_MAP_MAX_FILE_SIZE + 1 };

static unsigned ReportUnreadable(const char* path, ButtonMap* map, ButtonMapReport report,
                                 void* context) {
  MessageText message;
  MessageStartAt(&message, path, 0);
  MessageAppend(&message, "cannot read the file; the built-in table stays in force");
  report(context, BUTTON_MAP_PROBLEM, message.text);
  map->count = 0;
  return 1;
}

unsigned ReadButtonMapFile(const char* path, ButtonMap* map, ButtonMapReport report,
                           void* context) {
  /* Binary mode keeps the bytes and their count as they are in the file, with no line end
     translation. */
  FILE* file = fopen(path, "rb");
  char* text = malloc(READ_SIZE);
  size_t length = 0;
  /* Both resources are tried before the check, so either may be missing below; fclose needs its
     guard, while free accepts NULL. */
  int failed = file == NULL || text == NULL;
  unsigned problems;
  if (!failed) {
    length = fread(text, 1, READ_SIZE, file);
    /* A short count from fread is normal at the end of the file, so only ferror tells a failed
       read from a small file. */
    failed = ferror(file);
  }
  if (file != NULL) fclose(file);
  problems = failed ? ReportUnreadable(path, map, report, context)
                    : ParseButtonMap(path, text, (unsigned)length, map, report, context);
  free(text);
  return problems;
}
