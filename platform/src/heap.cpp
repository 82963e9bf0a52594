// The process heap, on top of the C runtime's allocator.

#include <windows.h>

#include <cstdlib>

namespace {

int processHeapTag;

bool IsProcessHeap(HANDLE heap) { return heap == &processHeapTag; }

}  // namespace

HANDLE WINAPI GetProcessHeap(void) { return &processHeapTag; }

LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
  if (!IsProcessHeap(hHeap)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A zero-byte request still gets a distinct block, as on Windows.
  const size_t size = dwBytes == 0 ? 1 : dwBytes;
  return (dwFlags & HEAP_ZERO_MEMORY) != 0 ? std::calloc(1, size) : std::malloc(size);
}

BOOL WINAPI HeapFree(HANDLE hHeap, DWORD, LPVOID lpMem) {
  if (!IsProcessHeap(hHeap)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::free(lpMem);
  return TRUE;
}
