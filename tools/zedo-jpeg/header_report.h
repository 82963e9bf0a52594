#pragma once
// The text that `zedo-jpeg info` prints for a file's headers.

#include <string>

#include "tools/zedo-jpeg/jpeg_header_walker.h"

std::string describeHeaders(const JpegHeaders& headers);
