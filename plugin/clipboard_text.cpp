// PutTextOnClipboard: the text copied into movable global memory that the clipboard owns.
#include "plugin/clipboard_text.h"

#include <cstring>

namespace {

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

bool PutTextOnClipboard(HWND owner, const std::wstring& text) {
  HGLOBAL memory = CopyToGlobalMemory(text);
  if (memory == nullptr) return false;
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  // Once placed, the memory belongs to the clipboard; only a refused one is freed here.
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!placed) GlobalFree(memory);
  CloseClipboard();
  return placed;
}
