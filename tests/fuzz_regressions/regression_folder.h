#pragma once
// The files that the fuzzers keep in a folder of fuzz/regressions, as test parameters.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// fuzz/regressions, or a folder of it.
std::filesystem::path regressionFolder(const std::string& name = "");

// The names of the files in the folder (not in its folders), sorted.
std::vector<std::string> regressionFiles(const std::filesystem::path& folder);

std::vector<uint8_t> readRegressionFile(const std::filesystem::path& file);

// A test name made of the file name: every character but letters and digits becomes '_'.
std::string regressionTestName(const testing::TestParamInfo<std::string>& info);
