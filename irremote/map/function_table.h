/* The remote's functions: one table from which the button map's reader, zedo-buttons' list,
   the setup's words and the display's words are all made. Adding a function means adding its
   row here (and its key code and what the dispatch does with it). Plain C strings: the plugin
   widens the words it shows. Read-only data; any thread may read it. */
#ifndef ZEDO_IRREMOTE_FUNCTION_TABLE_H
#define ZEDO_IRREMOTE_FUNCTION_TABLE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef enum FunctionArgument {
  /* The name alone. */
  ARGUMENT_NONE,
  /* The name alone, or with a number (another key code). */
  ARGUMENT_OPTIONAL,
  /* Always a number. */
  ARGUMENT_REQUIRED,
  /* Always '+' or '-' and a number: the sign chooses the key code. */
  ARGUMENT_SIGNED
} FunctionArgument;

/* A function in plain words: without a number ("Next track"), and with one, %u standing for it
   ("Next %u tracks"; NULL for a function that takes none). */
typedef struct FunctionWords {
  const char* words;
  const char* wordsWithNumber;
} FunctionWords;

typedef struct ButtonFunction {
  /* As a config line names it. */
  const char* name;
  FunctionArgument argument;
  /* Without a number; unused for ARGUMENT_REQUIRED and ARGUMENT_SIGNED. */
  unsigned short keyCode;
  /* With a number (with '+' for ARGUMENT_SIGNED); unused for ARGUMENT_NONE. */
  unsigned short keyCodeWithNumber;
  /* With '-' and a number (ARGUMENT_SIGNED only). */
  unsigned short keyCodeWithMinus;
  /* The range of the number. */
  unsigned short least;
  unsigned short most;
  /* What the number counts ("percent", "seconds", ...), for the tool's list and the setup. */
  const char* unit;
  /* The setup's words; for ARGUMENT_SIGNED, those with '+'. */
  FunctionWords setup;
  /* The setup's words with '-' (ARGUMENT_SIGNED only). */
  FunctionWords setupWithMinus;
  /* What the display shows for a press of the function when the player gives nothing better
     ("Rewind"; the verb before the entry: "Next"); NULL where the display composes its text
     from the player's answer alone. */
  const char* shown;
} ButtonFunction;

/* The index-th function, in the order of the table; NULL past its end. */
const ButtonFunction* ButtonFunctionAt(unsigned index);

#ifdef __cplusplus
}
#endif

#endif
