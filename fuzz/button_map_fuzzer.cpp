// libFuzzer entry: reads each input as the text of a lircrc file through ParseButtonMap, as
// the plugin reads the user's button map, and checks the map and the messages (see
// button_map_check.h). A fault that the checks find aborts, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/button_map_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = checkButtonMapText(data, size);
  if (fault.empty()) return 0;
  std::fprintf(stderr, "button map fault: %s\n", fault.c_str());
  std::abort();
}
