/*
 * Pins down two things error reporting relies on: that each thread has its own last-error value,
 * and what FormatMessageA returns for system error codes. The thread test hands a two-element
 * array to a second thread and reads it after waiting for that thread to end. Tests that check the
 * error code of a failed call first set ERROR_SUCCESS, so a value left over from an earlier call
 * can't pass for the expected one.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "tests/platform/scoped_handle.h"

namespace {

// The parameter must point to two DWORDs that outlive the thread. The first read comes before
// SetLastError, so it shows what a new thread starts with.
DWORD WINAPI ReportOwnLastErrors(LPVOID parameter) {
  auto* seen = static_cast<DWORD*>(parameter);
  seen[0] = GetLastError();
  SetLastError(5678);
  seen[1] = GetLastError();
  return 0;
}

TEST(LastError, EachThreadHasItsOwn) {
  SetLastError(1234);
  // 99 matches neither expected value, so a slot the thread never wrote fails the test.
  DWORD seen[2] = {99, 99};
  ScopedHandle thread(CreateThread(nullptr, 0, ReportOwnLastErrors, seen, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  SetLastError(1234);  // the calls above may have changed it
  EXPECT_EQ(seen[0], 0u);
  EXPECT_EQ(seen[1], 5678u);
  EXPECT_EQ(GetLastError(), 1234u);
}

// Wine's texts are worded differently from Windows' (the native texts are tested with the
// stand-in); both end each text with a line break and report its length.
class SystemTextTest : public testing::TestWithParam<DWORD> {};

TEST_P(SystemTextTest, FormatMessageGivesOneTerminatedLineOfText) {
  char buffer[1024];
  // With no zero byte in the filled buffer, strlen can stop inside it only at a terminator that
  // FormatMessageA wrote.
  std::memset(buffer, 'x', sizeof(buffer));
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetParam(), 0, buffer,
                                      sizeof(buffer), nullptr);
  ASSERT_GT(length, 2u);
  EXPECT_EQ(std::strlen(buffer), length);
  EXPECT_EQ(std::string(buffer + length - 2), "\r\n");
  // The first line feed must also be the last character: in a text of 24 characters it is at index
  // 23.
  EXPECT_EQ(std::string(buffer).find('\n'), length - 1u);
}

INSTANTIATE_TEST_SUITE_P(Texts, SystemTextTest,
                         testing::Values(ERROR_INVALID_HANDLE, ERROR_CALL_NOT_IMPLEMENTED,
                                         ERROR_INVALID_PARAMETER, ERROR_RESOURCE_TYPE_NOT_FOUND,
                                         ERROR_RESOURCE_NAME_NOT_FOUND));

TEST(Texts, DifferentCodesHaveDifferentTexts) {
  char handleText[256];
  char notSupportedText[256];
  ASSERT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INVALID_HANDLE, 0, handleText,
                           sizeof(handleText), nullptr),
            0u);
  ASSERT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_CALL_NOT_IMPLEMENTED, 0,
                           notSupportedText, sizeof(notSupportedText), nullptr),
            0u);
  EXPECT_STRNE(handleText, notSupportedText);
}

TEST(Texts, UnknownCodeHasNoText) {
  char buffer[256] = "unchanged";
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x0000BEEF, 0, buffer,
                           sizeof(buffer), nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
}

TEST(Texts, TooSmallBufferGetsNothing) {
  char buffer[8];
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INVALID_HANDLE, 0, buffer,
                           sizeof(buffer), nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
