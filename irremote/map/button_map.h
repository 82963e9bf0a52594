/* A button map: which button of which remote gives which key code, and which of its repeats
   pass while it is held. Either the built-in table or one read from a lircrc file, whose
   entries are laid over the built-in ones unless it keeps to its own. */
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

/* The key code of the function "nothing": the button does nothing, and the entries after it
   (the built-in ones too) are not tried for it. */
#define BUTTON_MAP_NOTHING 0

/* Room for the built-in table's entries behind a map's own. */
#define BUTTON_MAP_BUILT_IN_ROOM 96

typedef struct ButtonBinding {
  const char* remote;
  const char* button;
  unsigned short keyCode;
  /* The number after the function's name (in IR_GetKeyCode's high 16 bits); 0 without one. */
  unsigned short argument;
  /* 0: only the first press passes; n: after the delay, every n-th repeat passes. */
  unsigned short repeat;
  /* Repeats ignored before repeat applies. */
  unsigned short delay;
  /* The line of the file where the entry begins; 0 for the built-in table's entries, over
     which the file's are laid. */
  unsigned line;
} ButtonBinding;

/* A view of bindings, in the order in which they are tried. */
typedef struct ButtonTable {
  const ButtonBinding* bindings;
  unsigned count;
} ButtonTable;

typedef struct ButtonMap {
  /* The file's entries, then (ButtonMapInForce) the built-in ones beneath them. */
  ButtonBinding bindings[BUTTON_MAP_MAX_ENTRIES + BUTTON_MAP_BUILT_IN_ROOM];
  /* The file's own entries. */
  unsigned count;
  /* The file said that only its own entries count: the built-in table is not beneath them. */
  int ownEntriesOnly;
  char names[BUTTON_MAP_NAME_SPACE];
  unsigned namesUsed;
} ButtonMap;

typedef enum ButtonMapMessageKind {
  /* A mistake in an entry for gen_zedo, or a file that cannot be read: something is skipped. */
  BUTTON_MAP_PROBLEM,
  /* A line that is not gen_zedo's to judge (another program's include, say), passed over. */
  BUTTON_MAP_NOTE
} ButtonMapMessageKind;

/* Receives each message about a button map file as "FILE:LINE: message" ("FILE:LINE: note:
   message" for a note). */
typedef void (*ButtonMapReport)(void* context, ButtonMapMessageKind kind, const char* message);

#ifdef __cplusplus
}
#endif

#endif
