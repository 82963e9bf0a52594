#pragma once
// Whole files in memory.

#include <cstdint>
#include <string>
#include <vector>

// Reads the file; false with a message naming the file when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem);
