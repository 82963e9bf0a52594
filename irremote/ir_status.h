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
  IR_STATUS_LIRCRC_BLOCK = 1
};

/* The longest text of any part, its NUL included. */
#define IR_STATUS_MAX_TEXT 1024

#endif
