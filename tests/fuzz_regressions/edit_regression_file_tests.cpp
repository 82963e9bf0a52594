// The inputs kept in fuzz/regressions/edit (each with which the edit fuzzer once found a fault)
// pass its checks again: the setup's edits of a button map or settings.ini, read back by the IR
// library's parsers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/edit_check.h"
#include "tests/fuzz_regressions/regression_folder.h"

namespace {

const std::filesystem::path kEditFolder = regressionFolder("edit");

TEST(EditRegressionFiles, AreFound) { EXPECT_FALSE(regressionFiles(kEditFolder).empty()); }

class EditRegressionFile : public testing::TestWithParam<std::string> {};

TEST_P(EditRegressionFile, PassesTheChecks) {
  const std::vector<uint8_t> bytes = readRegressionFile(kEditFolder / GetParam());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(checkEdits(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, EditRegressionFile, testing::ValuesIn(regressionFiles(kEditFolder)),
                         regressionTestName);

}  // namespace
