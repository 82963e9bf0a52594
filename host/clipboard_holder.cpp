// The holding thread: OpenClipboard, then CloseClipboard after the hold time or when told.
#include "host/clipboard_holder.h"

// The thread starts in the last initializer because Hold reads holdMs_ and both events at once;
// members are initialized in the order of their declaration, which has to keep thread_ last.
ClipboardHolder::ClipboardHolder(uint32_t holdMs)
    : holdMs_(holdMs),
      opened_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      letGo_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      thread_(CreateThread(nullptr, 0, Hold, this, 0, nullptr)) {
  if (thread_ != nullptr) WaitForSingleObject(opened_, INFINITE);
}

ClipboardHolder::~ClipboardHolder() {
  release();
  CloseHandle(opened_);
  CloseHandle(letGo_);
}

void ClipboardHolder::release() {
  // Makes a second call harmless, as when the destructor follows an explicit release.
  if (thread_ == nullptr) return;
  if (holdMs_ == 0) SetEvent(letGo_);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
}

DWORD WINAPI ClipboardHolder::Hold(LPVOID self) {
  auto* holder = static_cast<ClipboardHolder*>(self);
  const BOOL open = OpenClipboard(nullptr);
  // Set whether or not the clipboard opened; otherwise the constructor would wait forever after a
  // failure.
  SetEvent(holder->opened_);
  if (!open) return 1;
  WaitForSingleObject(holder->letGo_, holder->holdMs_ == 0 ? INFINITE : holder->holdMs_);
  CloseClipboard();
  return 0;
}
