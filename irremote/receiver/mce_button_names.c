/* The names of a Media Center remote's buttons that reach programs only as raw input: the
   Linux input names of the RC6 MCE key map, by the button's usage (its RC6 command byte).

   Buttons that Windows turns into WM_APPCOMMAND or WM_KEYDOWN (transport, volume, channel,
   arrows, OK, digits, Clear, Back) are left unnamed: were one reported here too, no entry of
   the built-in table would bind it, so it cannot act twice. */
#include "irremote/receiver/mce_button_names.h"

#include <string.h>

typedef struct MceButton {
  unsigned char usage;
  const char* name;
} MceButton;

static const MceButton buttons[] = {
    {0x0D, "KEY_MEDIA"},        /* the green Windows button */
    {0x0F, "KEY_INFO"},         /* Details, More info */
    {0x24, "KEY_DVD"},          /* DVD menu */
    {0x25, "KEY_TUNER"},        /* Live TV */
    {0x26, "KEY_EPG"},          /* Guide */
    {0x27, "KEY_ZOOM"},         /* Aspect */
    {0x32, "KEY_MODE"},         /* Visualization */
    {0x33, "KEY_PRESENTATION"}, /* Slide show */
    {0x34, "KEY_EJECTCD"},      {0x3A, "KEY_BRIGHTNESSUP"},   {0x46, "KEY_TV"}, /* My TV */
    {0x47, "KEY_AUDIO"},                                                        /* My Music */
    {0x48, "KEY_PVR"},                                                          /* Recorded TV */
    {0x49, "KEY_CAMERA"},                                                       /* My Pictures */
    {0x4A, "KEY_VIDEO"},                                                        /* My Videos */
    {0x4C, "KEY_LANGUAGE"},     {0x4D, "KEY_TITLE"},          {0x4E, "KEY_PRINT"},
    {0x50, "KEY_RADIO"},        {0x5A, "KEY_SUBTITLE"}, /* Caption, Teletext */
    {0x5B, "KEY_RED"},          {0x5C, "KEY_GREEN"},          {0x5D, "KEY_YELLOW"},
    {0x5E, "KEY_BLUE"},         {0x65, "KEY_POWER2"}, /* TV power */
    {0x6F, "KEY_MEDIA"},        {0x80, "KEY_BRIGHTNESSDOWN"}, {0x81, "KEY_PLAYPAUSE"},
};

unsigned MceButtonName(unsigned usage, char* name) {
  static const char hexDigits[] = "0123456789ABCDEF";
  unsigned i;
  for (i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) {
    if (buttons[i].usage == usage) {
      strcpy(name, buttons[i].name);
      return (unsigned)strlen(name);
    }
  }
  strcpy(name, "MCE_0x");
  name[6] = hexDigits[(usage >> 4) & 0xF];
  name[7] = hexDigits[usage & 0xF];
  name[8] = '\0';
  return 8;
}
