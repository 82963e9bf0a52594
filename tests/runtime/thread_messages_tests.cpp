/*
 * Checks the box that ShowMessage puts up, as recorded by a MessageBoxCapture, and the text
 * LastErrorText gives for the calling thread's last error, which each test sets immediately before
 * the call that reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/stop_thread.h"
#include "tests/support/message_box_capture.h"

namespace {

// No system has a text for this code.
constexpr DWORD kCodeWithoutText = 0x2FFF0123;

TEST(ShowMessage, ShowsAnOkBoxCaptionedMessage) {
  MessageBoxCapture capture;
  ShowMessage("Line one\nline two");
  const std::vector<CapturedBox> boxes = capture.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_EQ(boxes[0].text, "Line one\nline two");
  EXPECT_EQ(boxes[0].type, UINT{MB_OK});
}

TEST(LastErrorText, DescribesTheCallingThreadsLastError) {
  SetLastError(ERROR_INVALID_HANDLE);
  // Copied into a string at once, since the next call writes its text over the same buffer.
  const std::string invalidHandle = LastErrorText();
  SetLastError(ERROR_INVALID_PARAMETER);
  const std::string invalidParameter = LastErrorText();
  EXPECT_FALSE(invalidHandle.empty());
  EXPECT_FALSE(invalidParameter.empty());
  EXPECT_NE(invalidHandle, invalidParameter);
}

TEST(LastErrorText, UsesOneModuleWideBuffer) {
  SetLastError(ERROR_INVALID_HANDLE);
  const char* first = LastErrorText();
  SetLastError(ERROR_INVALID_PARAMETER);
  EXPECT_EQ(LastErrorText(), first);
}

TEST(LastErrorText, CodeWithoutSystemTextGivesAnEmptyTextNotThePreviousOne) {
  SetLastError(ERROR_INVALID_HANDLE);
  // Fills the buffer first, so that text left over from this call would show up below.
  ASSERT_STRNE(LastErrorText(), "");
  SetLastError(kCodeWithoutText);
  EXPECT_STREQ(LastErrorText(), "");
}

}  // namespace
