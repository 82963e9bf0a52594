// Counting the process's resources. Wine answers GetProcessHandleCount, GetGuiResources and
// the private usage of GetProcessMemoryInfo with 0; then the handles are counted in the
// system's handle list and the GDI objects in the process's GDI handle table.
#include "host/process_counts.h"

// clang-format off
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>
// clang-format on

#include <vector>

namespace {

// NtQuerySystemInformation and the record layout of its SystemHandleInformation class.
constexpr ULONG kSystemHandleInformation = 16;
// The status for a buffer that is too small; CountHandlesInSystemList answers it with a larger
// buffer.
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
using QuerySystemInformation = LONG(WINAPI*)(ULONG infoClass, void* buffer, ULONG size,
                                             ULONG* returned);
// The field order and natural alignment must match what the system writes: eight bytes of small
// fields, then the pointer, so an entry takes 24 bytes in a 64-bit build and 16 in a 32-bit one.
struct SystemHandleEntry {
  USHORT processId;
  USHORT creatorBackTraceIndex;
  UCHAR objectType;
  UCHAR attributes;
  USHORT handle;
  void* object;
  ACCESS_MASK grantedAccess;
};
// The array really has count entries; the one declared here only marks where they start.
struct SystemHandleList {
  ULONG count;
  SystemHandleEntry entries[1];
};

// The snapshot holds the threads of the whole system, whichever process id is passed, so the owner
// is compared for each entry. A failed snapshot counts as 0.
uint32_t CountThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  const DWORD process = GetCurrentProcessId();
  uint32_t count = 0;
  THREADENTRY32 entry = {};
  // Thread32First fails unless dwSize is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL found = Thread32First(snapshot, &entry); found;
       found = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == process) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// Looks the function up at run time in ntdll.dll, which is loaded in every process. A missing
// function or any failure other than a short buffer gives 0.
uint32_t CountHandlesInSystemList() {
  const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return 0;
  // 65536 elements of 8 bytes, 512 KB to begin with; the 64-bit element type also aligns the
  // buffer for the pointers in the entries.
  std::vector<uint64_t> buffer(1 << 16);
  LONG status;
  while ((status = query(kSystemHandleInformation, buffer.data(),
                         static_cast<ULONG>(buffer.size() * sizeof buffer[0]), nullptr)) ==
         kInfoLengthMismatch) {
    // Doubling until the call succeeds copes with a list that grows between two calls.
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return 0;
  const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
  // The record has only 16 bits for the process id, so the own id is cut to the same width before
  // it is compared.
  const auto process = static_cast<USHORT>(GetCurrentProcessId());
  uint32_t count = 0;
  for (ULONG i = 0; i < list->count; ++i) {
    if (list->entries[i].processId == process) ++count;
  }
  return count;
}

// A count of 0 is taken as no answer even when the call succeeds, and leads to the system's list.
uint32_t CountKernelHandles() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0) return count;
  return CountHandlesInSystemList();
}

#ifdef _WIN64
// The GDI handle table that the process environment block points to: one 24-byte entry per
// handle index, the object's type in the byte at offset 14 (0 for a free entry). Wine keeps
// one table per process.
constexpr size_t kGdiTableOffset = 0xF8;
constexpr size_t kGdiEntrySize = 24;
constexpr size_t kGdiTypeOffset = 14;
constexpr size_t kGdiTableEntries = 0x10000;

using QueryProcessInformation = LONG(WINAPI*)(HANDLE process, PROCESSINFOCLASS infoClass,
                                              void* buffer, ULONG size, ULONG* returned);

// Null when the query cannot be found or fails, which CountGdiTableEntries turns into a count of
// 0.
const uint8_t* ProcessEnvironmentBlock() {
  const auto query = reinterpret_cast<QueryProcessInformation>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic = {};
  if (query == nullptr ||
      query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
    return nullptr;
  }
  return reinterpret_cast<const uint8_t*>(basic.PebBaseAddress);
}

uint32_t CountGdiTableEntries() {
  const uint8_t* environment = ProcessEnvironmentBlock();
  if (environment == nullptr) return 0;
  // The block holds the table's address, not the table itself, hence the extra dereference.
  const auto* table = *reinterpret_cast<const uint8_t* const*>(environment + kGdiTableOffset);
  if (table == nullptr) return 0;
  uint32_t count = 0;
  for (size_t i = 0; i < kGdiTableEntries; ++i) {
    // For index 2 the type byte is at 2 * 24 + 14 = 62.
    if (table[i * kGdiEntrySize + kGdiTypeOffset] != 0) ++count;
  }
  return count;
}
#else
// The offsets above hold for 64-bit builds only, so here a 0 from GetGuiResources stays 0.
uint32_t CountGdiTableEntries() { return 0; }
#endif

uint32_t CountGdiObjects() {
  const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  return count != 0 ? count : CountGdiTableEntries();
}

BOOL CALLBACK CountChildWindow(HWND, LPARAM counter) {
  ++*reinterpret_cast<uint32_t*>(counter);
  return TRUE;
}

// Returning TRUE keeps the enumeration going, also past other processes' windows. EnumChildWindows
// visits children of children too, so CountChildWindow needs no recursion.
BOOL CALLBACK CountProcessWindow(HWND window, LPARAM counter) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<uint32_t*>(counter);
  EnumChildWindows(window, CountChildWindow, counter);
  return TRUE;
}

uint32_t CountWindows() {
  uint32_t count = 0;
  EnumWindows(CountProcessWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

uint64_t CountHeapBytes() {
  std::vector<HANDLE> heaps(64);
  DWORD total = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
  // A total above the array's size is the number of heaps that exist, so the call is repeated with
  // room for them.
  if (total > heaps.size()) {
    heaps.resize(total);
    total = GetProcessHeaps(total, heaps.data());
  }
  uint64_t bytes = 0;
  // The second bound keeps the loop inside the array if still more heaps appeared before the
  // second call.
  for (DWORD i = 0; i < total && i < heaps.size(); ++i) {
    // The lock keeps other threads from changing the heap during the walk; a heap that cannot be
    // locked is left out of the sum.
    if (!HeapLock(heaps[i])) continue;
    // HeapWalk starts at the heap's beginning only when the entry's data pointer is null, so each
    // heap needs a fresh one.
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heaps[i], &entry)) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) bytes += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return bytes;
}

uint64_t CountCommittedBytes() {
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(GetCurrentProcess(),
                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    return 0;
  }
  // PagefileUsage stands in where PrivateUsage is reported as 0.
  return memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage;
}

}  // namespace

// The values are taken one after another, not at a single instant. CountThreads closes its
// snapshot before the handles are counted, so that handle is not included.
ProcessCounts CountProcessResources() {
  ProcessCounts counts;
  counts.threads = CountThreads();
  counts.kernelHandles = CountKernelHandles();
  counts.gdiObjects = CountGdiObjects();
  counts.windows = CountWindows();
  counts.heapBytes = CountHeapBytes();
  counts.committedBytes = CountCommittedBytes();
  return counts;
}

std::string FormatProcessCounts(const ProcessCounts& counts) {
  return "threads=" + std::to_string(counts.threads) +
         " handles=" + std::to_string(counts.kernelHandles) +
         " gdi=" + std::to_string(counts.gdiObjects) +
         " windows=" + std::to_string(counts.windows) +
         " heap=" + std::to_string(counts.heapBytes) +
         " committed=" + std::to_string(counts.committedBytes);
}
