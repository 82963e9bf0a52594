// Behaviour of the native stand-in where it cannot act as Windows does.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/platform/scoped_handle.h"
#include "zedo_platform_record.h"

namespace {

TEST(NativeMessageBox, RecordsTheBoxAndAnswersOkAtOnce) {
  // The record is shared by the whole process, so the test remembers where its own boxes begin
  // instead of expecting an empty list.
  const size_t before = RecordedMessageBoxCount();
  EXPECT_EQ(MessageBoxA(nullptr, "Some text", "Some caption", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "No caption", nullptr, MB_OK), IDOK);

  const std::vector<RecordedMessageBox> boxes = RecordedMessageBoxesSince(before);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].threadId, GetCurrentThreadId());
  EXPECT_EQ(boxes[0].caption, "Some caption");
  EXPECT_EQ(boxes[0].text, "Some text");
  // The type is recorded as passed, icon bits included, whereas MessageBoxCapture reports the
  // button group alone.
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(boxes[1].caption, "Error");  // Windows' caption when none is given
}

TEST(NativeMessageBox, OwnerWindowMustExist) {
  const size_t before = RecordedMessageBoxCount();
  SetLastError(ERROR_SUCCESS);
  // 0 is MessageBoxA's failure result, distinct from every button identifier. A refused box must
  // not be recorded either, so the count stays as it was.
  EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x1234), "text", "caption", MB_OK), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(RecordedMessageBoxCount(), before);
}

// Keeps a thread alive until the event passed as parameter is set. The exit code 3 then proves
// that the thread returned by itself.
DWORD WINAPI WaitForRelease(LPVOID parameter) {
  WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
  return 3;
}

TEST(NativeThreads, SuspendAndTerminateFailAsNotSupported) {
  // Declared before the thread's handle, so it is destroyed after it. Manual reset keeps the event
  // set even if the thread starts waiting only after SetEvent.
  ScopedHandle release(NewEvent(true));
  ScopedHandle thread(CreateThread(nullptr, 0, WaitForRelease, release.get(), 0, nullptr));
  ASSERT_NE(thread.get(), nullptr);

  SetLastError(ERROR_SUCCESS);
  // SuspendThread returns the previous suspend count, so failure is (DWORD)-1 and not 0, which
  // would mean a thread that was running.
  EXPECT_EQ(SuspendThread(thread.get()), static_cast<DWORD>(-1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
  SetLastError(ERROR_SUCCESS);
  // Asks for exit code 0 so that the 3 checked at the end shows this call had no effect.
  EXPECT_FALSE(TerminateThread(thread.get(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));

  // The thread was left alone and ends normally.
  ASSERT_TRUE(SetEvent(release.get()));
  ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD exitCode = 0;
  ASSERT_TRUE(GetExitCodeThread(thread.get(), &exitCode));
  EXPECT_EQ(exitCode, 3u);
}

// Asking for normal priority succeeds because it changes nothing; a higher one is refused instead
// of being silently ignored, so callers can tell.
TEST(NativeThreads, OnlyNormalPriorityIsAvailable) {
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
}

TEST(NativeEvents, NamedEventsAreNotSupported) {
  SetLastError(ERROR_SUCCESS);
  // Name aside, this is the same kind of call that NewEvent makes for unnamed events, so the name
  // is what causes the failure.
  EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "shared"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
}

TEST(NativeResources, ModulesHaveNoResources) {
  const HMODULE module = GetModuleHandleA(nullptr);
  EXPECT_NE(module, nullptr);
  SetLastError(ERROR_SUCCESS);
  // The module handle is valid, and the error names the missing type and not the missing name:
  // with no resources at all, the search already ends at RT_RCDATA.
  EXPECT_EQ(FindResourceA(module, "IMAGE1", RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(NativeGdi, UnsupportedFormatsAndTargetsFailAsNotSupported) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = 8;
  info.bmiHeader.biPlanes = 1;
  // 24 bits per pixel is the unsupported part; the other header fields describe an ordinary
  // uncompressed 8 x 8 bitmap.
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Starts as a non-null pointer, so the null check below proves that the failed call cleared it.
  void* bits = &info;
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));

  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  SetLastError(ERROR_SUCCESS);
  // The screen as target is what gets refused here. Both device contexts are still valid
  // afterwards, and are released in the way that matches how each was obtained: DeleteDC for the
  // created one, ReleaseDC for the borrowed one.
  EXPECT_FALSE(BitBlt(screen, 0, 0, 1, 1, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

// An error code and the complete text expected for it, line break included.
struct SystemTextCase {
  DWORD code;
  const char* text;
};

class NativeSystemTextTest : public testing::TestWithParam<SystemTextCase> {};

TEST_P(NativeSystemTextTest, TextIsWindowsOwn) {
  char buffer[1024];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetParam().code, 0,
                                      buffer, sizeof(buffer), nullptr);
  // Building the string from the returned length checks length and text together: "The handle is
  // invalid." with its CR LF must report 24. The terminator is not counted, so it is checked
  // separately at buffer[length].
  EXPECT_EQ(std::string(buffer, length), GetParam().text);
  EXPECT_EQ(buffer[length], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    NativeTexts, NativeSystemTextTest,
    testing::Values(
        SystemTextCase{ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
        SystemTextCase{ERROR_CALL_NOT_IMPLEMENTED,
                       "This function is not supported on this system.\r\n"},
        SystemTextCase{ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
        SystemTextCase{ERROR_RESOURCE_TYPE_NOT_FOUND,
                       "The specified resource type cannot be found in the image file.\r\n"},
        SystemTextCase{ERROR_RESOURCE_NAME_NOT_FOUND,
                       "The specified resource name cannot be found in the image file.\r\n"}));

// The code used here has a text, as the cases above show, so the failure comes from the additional
// width flag. It is reported as not supported instead of returning a text with the flag ignored.
TEST(NativeTexts, OnlyPlainSystemTextsAreFormatted) {
  char buffer[256];
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                           ERROR_INVALID_HANDLE, 0, buffer, sizeof(buffer), nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
}

}  // namespace
