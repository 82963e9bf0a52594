/* The command line as UTF-8. */
#include "tools/zedo-buttons/utf8_arguments.h"

#ifdef _WIN32
#include <stdlib.h>
#include <windows.h>
/* After windows.h. */
#include <shellapi.h>

/* The wide argument as newly allocated UTF-8; NULL when it cannot be converted. */
static char* ToUtf8(const wchar_t* wide) {
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, NULL, 0, NULL, NULL);
  char* text = size > 0 ? (char*)malloc((size_t)size) : NULL;
  if (text != NULL && WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, size, NULL, NULL) == 0) {
    free(text);
    text = NULL;
  }
  return text;
}

static void FreeArguments(char** arguments, int count) {
  int i;
  for (i = 0; i < count; ++i) free(arguments[i]);
  free(arguments);
}

/* The wide arguments as UTF-8; NULL when one cannot be converted. */
static char** ConvertArguments(wchar_t** wide, int count) {
  char** converted = (char**)calloc((size_t)count + 1, sizeof(char*));
  int i;
  for (i = 0; converted != NULL && i < count; ++i) {
    converted[i] = ToUtf8(wide[i]);
    if (converted[i] == NULL) {
      FreeArguments(converted, i);
      return NULL;
    }
  }
  return converted;
}

char** Utf8Arguments(int argc, char** argv) {
  int wideCount = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
  char** converted = wide != NULL && wideCount == argc ? ConvertArguments(wide, argc) : NULL;
  SetConsoleOutputCP(CP_UTF8);
  if (wide != NULL) LocalFree(wide);
  return converted != NULL ? converted : argv;
}
#else
char** Utf8Arguments(int argc, char** argv) {
  (void)argc;
  return argv;
}
#endif
