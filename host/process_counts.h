#pragma once
// What the running process holds: threads, kernel handles, GDI objects, windows and memory.
// Used to show that repeated work leaves nothing behind.

#include <cstdint>
#include <string>

struct ProcessCounts {
  uint32_t threads = 0;
  uint32_t kernelHandles = 0;
  uint32_t gdiObjects = 0;
  uint32_t windows = 0;         // windows of the process, child windows included
  uint64_t heapBytes = 0;       // bytes in use in all heaps of the process
  uint64_t committedBytes = 0;  // private memory committed by the process
};

ProcessCounts CountProcessResources();

// "threads=T handles=H gdi=G windows=W heap=B committed=C".
std::string FormatProcessCounts(const ProcessCounts& counts);
