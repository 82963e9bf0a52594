/*
 * Checks that the last-error value belongs to a single thread and that FormatMessageA looks up
 * system texts as expected. The text tests cover known codes, a code without a text and a buffer
 * that is too small; the failures return 0 and give their reason through GetLastError.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/platform/scoped_handle.h"

namespace {

DWORD WINAPI ReportOwnLastErrors(LPVOID parameter) {
  auto* seen = static_cast<DWORD*>(parameter);
  seen[0] = GetLastError();
  SetLastError(5678);
  seen[1] = GetLastError();
  return 0;
}

TEST(LastError, EachThreadHasItsOwn) {
  SetLastError(1234);
  // Starts at 99 so that a slot the thread never wrote would fail the checks. The array lives on
  // this stack, so the thread must have ended before the test returns.
  DWORD seen[2] = {99, 99};
  ScopedHandle thread(CreateThread(nullptr, 0, ReportOwnLastErrors, seen, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  SetLastError(1234);  // the calls above may have changed it
  EXPECT_EQ(seen[0], 0u);
  EXPECT_EQ(seen[1], 5678u);
  EXPECT_EQ(GetLastError(), 1234u);
}

struct SystemTextCase {
  DWORD code;
  const char* text;
};

class SystemTextTest : public testing::TestWithParam<SystemTextCase> {};

TEST_P(SystemTextTest, FormatMessageGivesTheSystemText) {
  char buffer[1024];
  // Language 0 leaves the choice to the system, so the expected texts match only where it picks
  // English.
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetParam().code, 0,
                                      buffer, sizeof(buffer), nullptr);
  EXPECT_EQ(std::string(buffer, length), GetParam().text);
  EXPECT_EQ(length, std::string(GetParam().text).size());
  // The returned length leaves out the terminating null, which therefore sits at this index.
  EXPECT_EQ(buffer[length], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SystemTextTest,
    testing::Values(
        SystemTextCase{ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
        SystemTextCase{ERROR_CALL_NOT_IMPLEMENTED,
                       "This function is not supported on this system.\r\n"},
        SystemTextCase{ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
        SystemTextCase{ERROR_RESOURCE_TYPE_NOT_FOUND,
                       "The specified resource type cannot be found in the image file.\r\n"},
        SystemTextCase{ERROR_RESOURCE_NAME_NOT_FOUND,
                       "The specified resource name cannot be found in the image file.\r\n"}));

TEST(Texts, UnknownCodeHasNoText) {
  char buffer[256] = "unchanged";
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x0000BEEF, 0, buffer,
                           sizeof(buffer), nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
}

TEST(Texts, TooSmallBufferGetsNothing) {
  // The text takes 24 characters including the line break, plus the terminating null, so 8 bytes
  // cannot hold it.
  char buffer[8];
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INVALID_HANDLE, 0, buffer,
                           sizeof(buffer), nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
