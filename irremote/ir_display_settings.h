/* What IR_GetDisplaySettings reports: how the on-screen display is to show the remote's
   presses, as the [display] section of settings.ini (beside the button map) sets it.
   IR_GetDisplaySettings(settings, size) fills the first size bytes of an IrDisplaySettings
   with the settings in force (the defaults where the file or a line is missing or wrong) and
   returns the number of bytes filled. It never touches the file on the caller's thread: the
   library reads it in the background, at IR_Open and again when it changes. The export is
   optional: without it the caller uses the defaults. */
#ifndef ZEDO_IRREMOTE_IR_DISPLAY_SETTINGS_H
#define ZEDO_IRREMOTE_IR_DISPLAY_SETTINGS_H

enum IrDisplayPosition { IR_DISPLAY_BOTTOM = 0, IR_DISPLAY_TOP = 1, IR_DISPLAY_CENTRE = 2 };

typedef struct IrDisplaySettings {
  /* 1: presses are shown (the default); 0: the display stays hidden. */
  unsigned long show;
  /* An IrDisplayPosition; IR_DISPLAY_BOTTOM by default. */
  unsigned long position;
  /* How long a message stays on screen; 1500 by default. */
  unsigned long milliseconds;
} IrDisplaySettings;

#define IR_DISPLAY_DEFAULT_MILLISECONDS 1500

#endif
