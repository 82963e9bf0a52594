/*
 * Builds shell command lines for cjpeg, djpeg and jpegtran and reports whether each run succeeded.
 * The tools exchange data with the tests through files, which readBytes, writeBytes and the Netpbm
 * functions load and store.
 */
#include "tests/reference/oracle_tools.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/reference/scratch_directory.h"

namespace {

// An empty path counts as a tool that is not there.
bool isExecutable(const char* path) { return path[0] != '\0' && access(path, X_OK) == 0; }

// Keeps spaces in a path from splitting it; the text must hold no single quote. Options go in
// unquoted, because the shell has to split them into words.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

bool run(const std::string& commandLine) {
  // Zero means that the shell ran and the tool exited with 0; its error output is dropped.
  return std::system((commandLine + " 2>/dev/null").c_str()) == 0;
}

}  // namespace

bool haveOracleTools() {
  return isExecutable(ZEDO_CJPEG) && isExecutable(ZEDO_DJPEG) && isExecutable(ZEDO_JPEGTRAN);
}

bool encodeWithCjpeg(const std::string& options, const std::string& input,
                     const std::string& output) {
  return run(std::string(ZEDO_CJPEG) + " " + options + " -outfile " + quoted(output) + " " +
             quoted(input));
}

bool transcodeWithJpegtran(const std::string& options, const std::string& input,
                           const std::string& output) {
  return run(std::string(ZEDO_JPEGTRAN) + " " + options + " -outfile " + quoted(output) + " " +
             quoted(input));
}

// djpeg writes into a scratch directory of its own: the input may lie in a read-only place.
bool decodeWithDjpeg(const std::string& input, Picture& picture) {
  const ScratchDirectory scratch;
  const std::string output = scratch.file("djpeg.pnm");
  return run(std::string(ZEDO_DJPEG) + " -dct float -nosmooth -ppm -outfile " + quoted(output) +
             " " + quoted(input)) &&
         readNetpbm(output, picture);
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}
