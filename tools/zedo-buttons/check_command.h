/* zedo-buttons check: a button map file as IRRemote.dll reads it, and the table in force. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_CHECK_COMMAND_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_CHECK_COMMAND_H

/* Prints each message about the file, a line that says which map is in force, and the table
   that results; returns 1 when the file has problems, else 0. */
int CheckButtonMapFile(const char* path);

/* Prints the table in force without a map file: the built-in buttons. */
void PrintBuiltInTable(void);

#endif
