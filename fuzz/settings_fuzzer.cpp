// libFuzzer entry: reads each input as the text of settings.ini through ParseSettings, as the
// IR library reads the user's settings, and checks the settings and the messages (see
// settings_check.h). A fault that the checks find aborts, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/settings_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = checkSettingsText(data, size);
  if (fault.empty()) return 0;
  std::fprintf(stderr, "settings fault: %s\n", fault.c_str());
  std::abort();
}
