/* A button map: which button of which remote gives which key code, and which of its repeats
   pass while it is held. Either the built-in table or one read from a lircrc file. */
#ifndef ZEDO_IRREMOTE_BUTTON_MAP_H
#define ZEDO_IRREMOTE_BUTTON_MAP_H

#ifdef __cplusplus
extern "C" {
#endif

#define BUTTON_MAP_MAX_FILE_SIZE 65536
#define BUTTON_MAP_MAX_LINE_LENGTH 255
#define BUTTON_MAP_MAX_ENTRIES 256
/* Every name comes from its own line of the file, so the file size bounds their space. */
#define BUTTON_MAP_NAME_SPACE BUTTON_MAP_MAX_FILE_SIZE

/* The name that matches any remote or any button. */
#define BUTTON_MAP_ANY "*"

typedef struct ButtonBinding {
  const char* remote;
  const char* button;
  unsigned short keyCode;
  /* 0: only the first press passes; n: after the delay, every n-th repeat passes. */
  unsigned short repeat;
  /* Repeats ignored before repeat applies. */
  unsigned short delay;
  /* The line of the file where the entry begins; 0 in the built-in table. */
  unsigned line;
} ButtonBinding;

/* A view of bindings, in the order in which they are tried. */
typedef struct ButtonTable {
  const ButtonBinding* bindings;
  unsigned count;
} ButtonTable;

typedef struct ButtonMap {
  ButtonBinding bindings[BUTTON_MAP_MAX_ENTRIES];
  unsigned count;
  char names[BUTTON_MAP_NAME_SPACE];
  unsigned namesUsed;
} ButtonMap;

/* Receives each problem found in a button map file as "FILE:LINE: message". */
typedef void (*ButtonMapReport)(void* context, const char* message);

#ifdef __cplusplus
}
#endif

#endif
