/* zedo-buttons check without a file: the button map file that the plugin reads. */
#include "tools/zedo-buttons/map_in_use.h"

#include <stdio.h>

#include "tools/zedo-buttons/check_command.h"

#ifdef _WIN32
#include "irremote/map/map_file_location.h"

/* On Windows, collects the candidate paths, finds which of them exists and checks that file, or
   prints the built-in table when there is none. Elsewhere it only asks for a file name and returns
   2, the status for misuse. */
static char pathText[MAP_PATH_CHOICES][MAP_PATH_TEXT_SIZE];

int CheckMapInUse(void) {
  MapLocation location;
  MapFileStamp stamp;
  unsigned i;
  FindMapLocation(&location);
  if (location.pathCount == 0) {
    printf("No button map file: neither ZEDO_LIRCRC nor APPDATA names a folder; the built-in\n");
    printf("buttons are in force.\n");
    PrintBuiltInTable();
    return 0;
  }
  /* All paths are converted before the stamp is used, since the messages about missing files print
     them too. */
  for (i = 0; i < location.pathCount; ++i) {
    MapPathText(location.paths[i], pathText[i], sizeof pathText[i]);
  }
  stamp = MapLocationStamp(&location);
  /* A stamp of 0 or more is the index of the file that was found; a negative one means none was. */
  if (stamp.which >= 0) return CheckButtonMapFile(pathText[stamp.which]);
  if (location.chosenByUser) {
    printf("The button map file %s, which ZEDO_LIRCRC names, does not exist; the built-in\n",
           pathText[0]);
    printf("buttons are in force.\n");
    PrintBuiltInTable();
    return 1;
  }
  printf("No button map file: neither %s nor %s exists; the built-in buttons are in force.\n",
         pathText[0], pathText[1]);
  PrintBuiltInTable();
  return 0;
}
#else
int CheckMapInUse(void) {
  fputs(
      "zedo-buttons: the plugin's button map is found on Windows only; give the file:\n"
      "  zedo-buttons check FILE\n",
      stderr);
  return 2;
}
#endif
