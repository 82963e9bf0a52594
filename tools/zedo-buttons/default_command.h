/* zedo-buttons default: the built-in table as a lircrc file. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_DEFAULT_COMMAND_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_DEFAULT_COMMAND_H

/* Prints the built-in table as lircrc blocks; returns the exit status. */
int PrintDefaultMap(void);

#endif
