// On Windows a thread-local CBT hook sees each message box when it is activated, reads its
// caption, text and buttons, and posts it the OK command.

#include <windows.h>

#include <mutex>

#include "runtime/section_lock.h"
#include "tests/support/message_box_capture.h"

struct MessageBoxCapture::State {
  HHOOK hook = nullptr;
  mutable SectionLock lock;
  std::vector<CapturedBox> boxes;
};

namespace {

thread_local MessageBoxCapture::State* activeCapture = nullptr;

// Marks a box as recorded, so that a second activation of it is not counted again.
const char kRecordedProperty[] = "ZedoMessageBoxCaptured";
// Control identifier of a message box's text.
constexpr int kMessageTextId = 0xFFFF;

bool IsMessageBox(HWND window) {
  char className[16] = {};
  return GetClassNameA(window, className, sizeof(className)) > 0 &&
         lstrcmpA(className, "#32770") == 0 && GetDlgItem(window, kMessageTextId) != nullptr;
}

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool HasButton(HWND box, int id) {
  const HWND button = GetDlgItem(box, id);
  return button != nullptr && (GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The MB_TYPEMASK part of the box's type, told by the buttons it shows.
UINT ButtonGroup(HWND box) {
  if (HasButton(box, IDABORT)) return MB_ABORTRETRYIGNORE;
  if (HasButton(box, IDYES)) return HasButton(box, IDCANCEL) ? MB_YESNOCANCEL : MB_YESNO;
  if (HasButton(box, IDRETRY)) return MB_RETRYCANCEL;
  if (HasButton(box, IDCANCEL)) return MB_OKCANCEL;
  return MB_OK;
}

void RecordAndClose(HWND box) {
  CapturedBox captured{WindowText(box), WindowText(GetDlgItem(box, kMessageTextId)),
                       ButtonGroup(box)};
  {
    std::lock_guard<SectionLock> lock(activeCapture->lock);
    activeCapture->boxes.push_back(std::move(captured));
  }
  SetPropA(box, kRecordedProperty, reinterpret_cast<HANDLE>(1));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK CaptureHook(int code, WPARAM wParam, LPARAM lParam) {
  const HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && activeCapture != nullptr && IsMessageBox(window) &&
      GetPropA(window, kRecordedProperty) == nullptr) {
    RecordAndClose(window);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

MessageBoxCapture::MessageBoxCapture() : state_(new State) {
  state_->hook = SetWindowsHookExA(WH_CBT, CaptureHook, nullptr, GetCurrentThreadId());
  activeCapture = state_.get();
}

MessageBoxCapture::~MessageBoxCapture() {
  activeCapture = nullptr;
  UnhookWindowsHookEx(state_->hook);
}

std::vector<CapturedBox> MessageBoxCapture::boxes() const {
  std::lock_guard<SectionLock> lock(state_->lock);
  return state_->boxes;
}
