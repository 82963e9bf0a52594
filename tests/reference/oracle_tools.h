#pragma once
// libjpeg-turbo's command-line tools, used as encoders and as the reference decoder.

#include <string>
#include <vector>

#include "tests/reference/netpbm.h"

// True when cjpeg, djpeg and jpegtran were found when the tests were configured.
bool haveOracleTools();

// Runs cjpeg on the picture file with the options; false when cjpeg fails.
bool encodeWithCjpeg(const std::string& options, const std::string& input,
                     const std::string& output);
bool transcodeWithJpegtran(const std::string& options, const std::string& input,
                           const std::string& output);

// djpeg -dct float -nosmooth -ppm: the reference pixels (PGM for grey pictures).
bool decodeWithDjpeg(const std::string& input, Picture& picture);

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
