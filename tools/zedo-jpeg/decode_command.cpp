// zedo-jpeg decode [--partial] IN.jpg OUT.ppm|OUT.bmp
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/zedo-jpeg/commands.h"
#include "tools/zedo-jpeg/file_bytes.h"
#include "tools/zedo-jpeg/picture_writers.h"
#include "tools/zedo-jpeg/surface_decode.h"

namespace {

struct DecodeArguments {
  bool partial = false;
  std::string input;
  std::string output;
};

// --partial may stand anywhere, even last. The first other argument is the input and each later
// one overwrites the output, so the final count is what refuses a third name.
bool parseArguments(int argumentCount, char** arguments, DecodeArguments& parsed) {
  int files = 0;
  for (int i = 0; i < argumentCount; ++i) {
    if (std::strcmp(arguments[i], "--partial") == 0) {
      parsed.partial = true;
    } else if (++files == 1) {
      parsed.input = arguments[i];
    } else {
      parsed.output = arguments[i];
    }
  }
  return files == 2;
}

}  // namespace

int runDecodeCommand(int argumentCount, char** arguments) {
  DecodeArguments parsed;
  if (!parseArguments(argumentCount, arguments, parsed)) {
    std::fputs("usage: zedo-jpeg decode [--partial] IN.jpg OUT.ppm|OUT.bmp\n", stderr);
    return kExitFileOrUsage;
  }
  // The output name is judged before the input is read, so a wrong extension costs no decoding and
  // creates no file.
  const PictureFormat format = pictureFormatOf(parsed.output);
  if (format == PictureFormat::kUnknown) {
    std::fprintf(stderr, "cannot write %s: the name must end in .ppm or .bmp\n",
                 parsed.output.c_str());
    return kExitFileOrUsage;
  }
  std::vector<uint8_t> bytes;
  std::string problem;
  if (!readFileBytes(parsed.input, bytes, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kExitFileOrUsage;
  }
  GraphicsSurface surface;
  // Kept apart from problem because a failed decode with --partial can be followed by a failed
  // write, and then both messages are printed.
  std::string decodeProblem;
  const bool decoded = decodeIntoSurface(surface, bytes, decodeProblem);
  bool written = true;
  if (decoded || parsed.partial) {
    written = writePicture(surface, decodedPictureSize(surface), format, parsed.output, problem);
    if (!written) std::fprintf(stderr, "%s\n", problem.c_str());
  }
  // A failed decode decides the exit code even when the partial picture was written; a write
  // failure counts only after a good decode.
  if (!decoded) {
    std::fprintf(stderr, "error: %s\n", decodeProblem.c_str());
    return kExitDecodeFailed;
  }
  return written ? kExitDone : kExitFileOrUsage;
}
