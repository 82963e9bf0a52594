/* A file of the library's for a setup that edits it: where the file in force is, or where a
   first one goes when none exists yet. */
#ifndef ZEDO_IRREMOTE_FILE_IN_FORCE_H
#define ZEDO_IRREMOTE_FILE_IN_FORCE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The longest path in UTF-8 bytes, NUL included. */
#define FILE_PATH_TEXT_SIZE (3 * 1024)

typedef struct FileInForce {
  /* UTF-8; empty when there is no place for the file (APPDATA unset). */
  char path[FILE_PATH_TEXT_SIZE];
  /* 1 when the file exists: it is the one read. */
  int present;
} FileInForce;

#ifdef __cplusplus
}
#endif

#endif
