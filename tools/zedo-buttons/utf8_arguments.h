/* The command line as UTF-8, whatever the system's code page, and the console set to show
   UTF-8: a map in a folder named in any letters can be checked. */
#ifndef ZEDO_TOOLS_ZEDO_BUTTONS_UTF8_ARGUMENTS_H
#define ZEDO_TOOLS_ZEDO_BUTTONS_UTF8_ARGUMENTS_H

/* On Windows, the arguments read again from the wide command line and converted to UTF-8
   (argv itself when that fails); elsewhere argv. */
char** Utf8Arguments(int argc, char** argv);

#endif
