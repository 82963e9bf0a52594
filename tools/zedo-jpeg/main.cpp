// zedo-jpeg decode|info|bench: the plugin's JPEG decoder on files.
#include <cstdio>
#include <cstring>

#include "runtime/cpu_routines.h"
#include "tools/zedo-jpeg/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: zedo-jpeg decode [--partial] IN.jpg OUT.ppm|OUT.bmp\n"
    "       zedo-jpeg info IN.jpg\n"
    "       zedo-jpeg bench IN.jpg [N]\n";

int dispatch(int argumentCount, char** arguments) {
  if (argumentCount >= 2) {
    const char* command = arguments[1];
    if (std::strcmp(command, "decode") == 0)
      return runDecodeCommand(argumentCount - 2, arguments + 2);
    if (std::strcmp(command, "info") == 0) return runInfoCommand(argumentCount - 2, arguments + 2);
    if (std::strcmp(command, "bench") == 0)
      return runBenchCommand(argumentCount - 2, arguments + 2);
  }
  std::fputs(kUsage, stderr);
  return kExitFileOrUsage;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  // The same start as the plugin's init: routines chosen, colour constants made.
  SelectCpuRoutines();
  PrepareConstantTables();
  const int exitCode = dispatch(argumentCount, arguments);
  ReleaseConstantTables();
  return exitCode;
}
