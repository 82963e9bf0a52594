// zedo-jpeg info IN.jpg: frame type, size, components, restart interval and scans.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/zedo-jpeg/commands.h"
#include "tools/zedo-jpeg/file_bytes.h"
#include "tools/zedo-jpeg/header_report.h"
#include "tools/zedo-jpeg/jpeg_header_walker.h"

int runInfoCommand(int argumentCount, char** arguments) {
  if (argumentCount != 1) {
    std::fputs("usage: zedo-jpeg info IN.jpg\n", stderr);
    return kExitFileOrUsage;
  }
  std::vector<uint8_t> bytes;
  std::string problem;
  if (!readFileBytes(arguments[0], bytes, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kExitFileOrUsage;
  }
  JpegHeaders headers;
  // problem is reused here: it is still empty after a successful read, and the walk fills it only
  // on failure.
  const bool complete = walkJpegHeaders(bytes, headers, problem);
  // Printed before the result is looked at, since the walk keeps what it read: a file cut off
  // after its frame header still shows its size, and then the error.
  std::fputs(describeHeaders(headers).c_str(), stdout);
  if (!complete) {
    std::fprintf(stderr, "error: %s\n", problem.c_str());
    return kExitDecodeFailed;
  }
  return kExitDone;
}
