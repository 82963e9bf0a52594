// libFuzzer entry: edits the input's button map or settings.ini as the remote's setup does and
// checks each edit against the IR library's reading (see edit_check.h). A fault that the checks
// find aborts, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/edit_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = checkEdits(data, size);
  if (fault.empty()) return 0;
  // Whole, NUL bytes of the file too.
  std::fputs("edit fault: ", stderr);
  std::fwrite(fault.data(), 1, fault.size(), stderr);
  std::fputs("\n", stderr);
  std::abort();
}
