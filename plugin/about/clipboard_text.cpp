// PutTextOnClipboard: the text copied into movable global memory that the clipboard owns; the
// clipboard opened with a few tries, since another program may hold it open for a moment (a
// clipboard manager reading what was just copied).
#include "plugin/about/clipboard_text.h"

#include <cstring>

namespace {

// Tries to open the clipboard for about 0.75 s in all.
constexpr int kOpenAttempts = 25;
constexpr DWORD kOpenRetryMs = 30;

bool OpenClipboardWithRetries(HWND owner) {
  for (int attempt = 1;; ++attempt) {
    if (OpenClipboard(owner)) return true;
    if (attempt == kOpenAttempts) return false;
    Sleep(kOpenRetryMs);
  }
}

HGLOBAL CopyToGlobalMemory(const std::wstring& text) {
  const size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  void* locked = GlobalLock(memory);
  if (locked == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(locked, text.c_str(), size);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

ClipboardResult PutTextOnClipboard(HWND owner, const std::wstring& text) {
  HGLOBAL memory = CopyToGlobalMemory(text);
  if (memory == nullptr) return ClipboardResult::kFailed;
  if (!OpenClipboardWithRetries(owner)) {
    GlobalFree(memory);
    return ClipboardResult::kInUse;
  }
  EmptyClipboard();
  // Once placed, the memory belongs to the clipboard; only a refused one is freed here.
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!placed) GlobalFree(memory);
  CloseClipboard();
  return placed ? ClipboardResult::kPlaced : ClipboardResult::kFailed;
}
