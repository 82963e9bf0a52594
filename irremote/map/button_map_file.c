/* Reads a button map from a lircrc file: UTF-8, with or without its byte-order mark, or UTF-16
   with its byte-order mark. */
#include "irremote/map/button_map_file.h"

#include <stdio.h>
#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "irremote/map/button_map_parser.h"
#include "irremote/map/map_text_encoding.h"
#include "irremote/message_text.h"

/* Room for more UTF-8 than the size limit, so that the parser tells a file past it. */
enum { UTF8_CAPACITY = BUTTON_MAP_MAX_FILE_SIZE + 4 };
#ifdef _WIN32
/* The longest path taken, in UTF-16 units with its NUL. */
enum { BUTTON_MAP_PATH_SIZE = 32768 };
#endif

static unsigned ReportWholeFile(const char* fileName, const char* text, ButtonMap* map,
                                ButtonMapReport report, void* context) {
  MessageText message;
  MessageStartAt(&message, fileName, 0);
  MessageAppend(&message, text);
  if (report != NULL) report(context, BUTTON_MAP_PROBLEM, message.text);
  map->count = 0;
  return 1;
}

unsigned ParseButtonMapBytes(const char* fileName, const unsigned char* bytes, unsigned length,
                             ButtonMap* map, ButtonMapReport report, void* context) {
  MapText text;
  unsigned problems;
  if (!ReadMapText(bytes, length, UTF8_CAPACITY, &text)) {
    return ReportWholeFile(fileName,
                           text.encoding == MAP_TEXT_UTF16_WITHOUT_MARK
                               ? "the file is UTF-16 without a byte-order mark: save it as UTF-8; "
                                 "the built-in table stays in force"
                               : "out of memory; the built-in table stays in force",
                           map, report, context);
  }
  problems = ParseButtonMap(fileName, text.text, text.length, map, report, context);
  FreeMapText(&text);
  return problems;
}

/* Opens the file at path, UTF-8: on Windows through the wide name, so that folders with letters
   outside the system's code page open too. */
static FILE* OpenMapFile(const char* path) {
#ifdef _WIN32
  FILE* file = NULL;
  wchar_t* widePath = (wchar_t*)malloc(BUTTON_MAP_PATH_SIZE * sizeof(wchar_t));
  if (widePath != NULL && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, widePath,
                                              BUTTON_MAP_PATH_SIZE) != 0) {
    file = _wfopen(widePath, L"rb");
  }
  free(widePath);
  return file;
#else
  return fopen(path, "rb");
#endif
}

unsigned ReadButtonMapFile(const char* path, ButtonMap* map, ButtonMapReport report,
                           void* context) {
  FILE* file = OpenMapFile(path);
  unsigned char* bytes = (unsigned char*)malloc(BUTTON_MAP_READ_SIZE);
  size_t length = 0;
  int failed = file == NULL || bytes == NULL;
  unsigned problems;
  if (!failed) {
    length = fread(bytes, 1, BUTTON_MAP_READ_SIZE, file);
    failed = ferror(file);
  }
  if (file != NULL) fclose(file);
  problems = failed
                 ? ReportWholeFile(path, "cannot read the file; the built-in table stays in force",
                                   map, report, context)
                 : ParseButtonMapBytes(path, bytes, (unsigned)length, map, report, context);
  free(bytes);
  return problems;
}
