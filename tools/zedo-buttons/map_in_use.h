/* zedo-buttons check without a file: the button map file that the plugin reads, found by
   IRRemote.dll's own location code. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_MAP_IN_USE_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_MAP_IN_USE_H

/* Checks the file the plugin reads as CheckButtonMapFile does. When there is none, says which
   files were looked for and prints the built-in table; returns 1 when a file that ZEDO_LIRCRC
   names is missing (the plugin reports that too), else 0. */
int CheckMapInUse(void);

#endif
