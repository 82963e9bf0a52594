// libFuzzer entry: plays each input as what a LIRC server sends, cut into receives (see
// receive_script.h), to the report reader and the press handling that IR_GetKeyCode uses, and
// checks the reports, the presses and the receives (see lirc_stream_check.h). A fault that the
// checks find aborts, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/lirc_stream_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LircStreamOutcome outcome = checkLircStream(data, size);
  if (outcome.fault.empty()) return 0;
  std::fprintf(stderr, "lirc stream fault: %s\n", outcome.fault.c_str());
  std::abort();
}
