/* What IR_GetStatus reports: the parts of the library's status, for the plugin's about box.
   IR_GetStatus(part, text, size) writes the part as NUL-terminated text, lines ended by CR LF,
   cut to size - 1 bytes; it returns the length written in bytes (0 when the part is empty or
   unknown). The text is UTF-8: the paths in it are the file system's names whatever the ANSI
   code page, so a folder named C:\Users\Łukasz shows as it is once the caller converts
   it (MultiByteToWideChar with CP_UTF8) and shows it through the wide functions. A cut text
   ends at a whole character. The export is optional: a library without it simply shows no
   status. */
#ifndef ZEDO_IRREMOTE_IR_STATUS_H
#define ZEDO_IRREMOTE_IR_STATUS_H

enum IrStatusPart {
  /* A few lines for the user: the server, the button map in force, the last button. */
  IR_STATUS_LINES = 0,
  /* A lircrc begin ... end block that binds the last button received; empty before one. */
  IR_STATUS_LIRCRC_BLOCK = 1,
  /* The library's files, then the bindings in force in the order in which they are tried.
     First the lines "map<TAB>PATH<TAB>STATE" and "settings<TAB>PATH<TAB>STATE": PATH is the
     file that the library reads (the button map: the file that ZEDO_LIRCRC names, else the
     first of %APPDATA%\Zedo\lircrc and lircrc.txt that exists; settings.ini likewise, with
     settings.ini.txt), or where a first one goes when none exists (the first of them); empty
     when there is no place for it (APPDATA unset). STATE is "present" when the file exists
     (it is the one in force) or "absent". A reader also takes an older "map<TAB>PATH" (then
     present when PATH is not empty) and passes over lines it does not know. Then one line per
     binding with the fields
     remote, button, config value (as a map writes it: "seek -10"), repeat, delay and the map
     file's line (0 for a built-in binding), separated by tabs. A text that does not fit ends
     after the last whole line that does. */
  IR_STATUS_BINDINGS = 2
};

/* The longest text of the parts IR_STATUS_LINES and IR_STATUS_LIRCRC_BLOCK, NUL included. */
#define IR_STATUS_MAX_TEXT 1024
/* The longest text of the part IR_STATUS_BINDINGS, NUL included. */
#define IR_STATUS_MAX_BINDINGS_TEXT 65536

#endif
