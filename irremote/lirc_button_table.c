/* Key codes of the remote's buttons, found by the button names that a LIRC daemon sends. */
#include "irremote/lirc_button_table.h"

typedef struct LircButton {
  const char* name;
  unsigned short keyCode;
} LircButton;

static const LircButton buttons[] = {
    /* Linux input names, as lircd's devinput driver reports them. */
    {"KEY_PLAY", 2037},
    {"KEY_PAUSE", 2032},
    {"KEY_STOP", 2038},
    {"KEY_REWIND", 2034},
    {"KEY_FASTFORWARD", 2036},
    {"KEY_NEXT", 2014},
    {"KEY_PREVIOUS", 2020},
    {"KEY_CHANNELUP", 2017},
    {"KEY_CHANNELDOWN", 2016},
    {"KEY_VOLUMEUP", 2000},
    {"KEY_VOLUMEDOWN", 2001},
    {"KEY_OK", 2021},
    {"KEY_LEFT", 2025},
    {"KEY_RIGHT", 2040},
    {"KEY_MENU", 1996},
    {"KEY_ZOOM", 2044},
    /* Names of the classic Hauppauge remote configuration of LIRC. */
    {"Play", 2037},
    {"Pause", 2032},
    {"Stop", 2038},
    {"Rewind", 2034},
    {"Forward", 2036},
    {"SkipForward", 2014},
    {"Replay/SkipBackward", 2020},
    {"Ch+", 2017},
    {"Ch-", 2016},
    {"Vol+", 2000},
    {"Vol-", 2001},
    {"OK", 2021},
    {"Left", 2025},
    {"Right", 2040},
    {"Menu/i", 1996},
};

static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

static int NameMatches(const char* tableName, const char* name, unsigned length) {
  unsigned i;
  for (i = 0; i < length; ++i) {
    if (tableName[i] == '\0' || LowerAscii(tableName[i]) != LowerAscii(name[i])) return 0;
  }
  return tableName[length] == '\0';
}

unsigned short LircButtonKeyCode(const char* name, unsigned length) {
  unsigned i;
  for (i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) {
    if (NameMatches(buttons[i].name, name, length)) return buttons[i].keyCode;
  }
  return 0;
}
