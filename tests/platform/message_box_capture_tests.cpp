/*
 * Tests the recorder that stands in for a user when code under test shows message boxes. While a
 * MessageBoxCapture lives, boxes shown by its own thread are answered and listed by boxes() in the
 * order shown; boxes from before its lifetime or from another thread stay out of the list.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/platform/scoped_handle.h"
#include "tests/support/message_box_capture.h"

namespace {

TEST(MessageBoxCapture, RecordsEachBoxInOrderAndAnswersOk) {
  MessageBoxCapture capture;
  EXPECT_EQ(MessageBoxA(nullptr, "first text\nsecond line", "First", MB_OK), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "other text", "Second", MB_OK), IDOK);

  const std::vector<CapturedBox> boxes = capture.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "First");
  EXPECT_EQ(boxes[0].text, "first text\nsecond line");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(boxes[1].caption, "Second");
  EXPECT_EQ(boxes[1].text, "other text");
}

TEST(MessageBoxCapture, SeesOnlyBoxesShownWhileItLives) {
  {
    MessageBoxCapture earlier;
    MessageBoxA(nullptr, "before", "Before", MB_OK);
  }
  MessageBoxCapture capture;
  EXPECT_TRUE(capture.boxes().empty());
}

class ButtonGroupTest : public testing::TestWithParam<UINT> {};

TEST_P(ButtonGroupTest, TypeTellsTheButtons) {
  MessageBoxCapture capture;
  // The icon bits are added to the call but must be missing from the recorded type: MB_YESNO |
  // MB_ICONERROR is 0x14, and the capture reports 0x04.
  MessageBoxA(nullptr, "text", "Caption", GetParam() | MB_ICONERROR);
  const std::vector<CapturedBox> boxes = capture.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].type, GetParam());
}

INSTANTIATE_TEST_SUITE_P(MessageBoxCapture, ButtonGroupTest,
                         testing::Values(MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL,
                                         MB_YESNO, MB_RETRYCANCEL));

// The thread needs a capture of its own to have its box answered, and passes the number of boxes
// it saw back as its exit code.
DWORD WINAPI ShowBoxUnderOwnCapture(LPVOID) {
  MessageBoxCapture capture;
  MessageBoxA(nullptr, "from another thread", "Other", MB_OK);
  return static_cast<DWORD>(capture.boxes().size());
}

TEST(MessageBoxCapture, IgnoresBoxesOfOtherThreads) {
  MessageBoxCapture capture;
  ScopedHandle thread(CreateThread(nullptr, 0, ShowBoxUnderOwnCapture, nullptr, 0, nullptr));
  // The exit code is final only after this wait; a running thread would report STILL_ACTIVE (259)
  // instead of its count.
  ASSERT_EQ(WaitForSingleObject(thread.get(), 60000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD otherThreadBoxes = 0;
  ASSERT_TRUE(GetExitCodeThread(thread.get(), &otherThreadBoxes));
  EXPECT_EQ(otherThreadBoxes, 1u);
  EXPECT_TRUE(capture.boxes().empty());
}

}  // namespace
