/*
 * Locates, lists and reads the stored fuzzer inputs below the source tree, and turns their names
 * into test names.
 */
#include "tests/fuzz_regressions/regression_folder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

std::filesystem::path regressionFolder(const std::string& name) {
  return std::filesystem::path(ZEDO_SOURCE_DIR) / "fuzz" / "regressions" / name;
}

std::vector<std::string> regressionFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a folder that can't be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<uint8_t> readRegressionFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  // A file that can't be opened reads as empty.
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string regressionTestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  // Names that differ only in punctuation become equal: a-b and a.b both give a_b.
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
  return name;
}
