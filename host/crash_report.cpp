// The vectored handler that turns a fault anywhere in the process into the host's failure.
#include "host/crash_report.h"

#include <windows.h>

#include <cstdio>

namespace {

int crashExitCode = 0;

// STATUS_HEAP_CORRUPTION and STATUS_STACK_BUFFER_OVERRUN (a failed stack cookie or
// __fastfail) have no EXCEPTION_ names.
constexpr DWORD kHeapCorruption = 0xC0000374;
constexpr DWORD kStackBufferOverrun = 0xC0000409;

// The faults: what the processor or the heap raises when code went wrong. Anything else is
// raised by a program on purpose and handled by it.
const char* FaultName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
      return "access violation";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
      return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION:
      return "privileged instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      return "integer divide by zero";
    case EXCEPTION_INT_OVERFLOW:
      return "integer overflow";
    case EXCEPTION_STACK_OVERFLOW:
      return "stack overflow";
    case EXCEPTION_IN_PAGE_ERROR:
      return "in-page error";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
      return "array bounds exceeded";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
      return "datatype misalignment";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
      return "floating-point divide by zero";
    case EXCEPTION_FLT_INVALID_OPERATION:
      return "floating-point invalid operation";
    case EXCEPTION_FLT_OVERFLOW:
      return "floating-point overflow";
    case EXCEPTION_FLT_STACK_CHECK:
      return "floating-point stack check";
    case EXCEPTION_NONCONTINUABLE_EXCEPTION:
      return "noncontinuable exception";
    case EXCEPTION_INVALID_DISPOSITION:
      return "invalid disposition";
    case kHeapCorruption:
      return "heap corruption";
    case kStackBufferOverrun:
      return "stack buffer overrun";
    default:
      return nullptr;
  }
}

// Whether address lies in module's image. Wine answers a null address with the program's
// module, as for GetModuleHandle(NULL).
bool InImage(HMODULE module, const void* address) {
  const auto* base = reinterpret_cast<const char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto* place = static_cast<const char*>(address);
  return place >= base && place < base + nt->OptionalHeader.SizeOfImage;
}

// "NAME+0xOFFSET" of the module that holds address, or false outside every module.
bool DescribeModuleAddress(const void* address, char* text, size_t size) {
  HMODULE module = nullptr;
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module) == FALSE ||
      !InImage(module, address)) {
    return false;
  }
  char path[MAX_PATH] = "";
  const DWORD length = GetModuleFileNameA(module, path, sizeof path);
  const char* name = path;
  for (DWORD index = 0; index < length; ++index) {
    if (path[index] == '\\' || path[index] == '/') name = path + index + 1;
  }
  std::snprintf(text, size, "%s+0x%llX", name,
                static_cast<unsigned long long>(static_cast<const char*>(address) -
                                                reinterpret_cast<const char*>(module)));
  return true;
}

// The return address on top of the stack: where a call to a bad address came from.
const void* CallerOf(const CONTEXT& context) {
#if defined(_WIN64)
  return *reinterpret_cast<const void* const*>(context.Rsp);
#else
  return *reinterpret_cast<const void* const*>(context.Esp);
#endif
}

// Where the fault happened: the module and offset, or for a jump or call to an address
// outside every module (a null call), the module that called it.
void DescribePlace(const EXCEPTION_POINTERS& exception, char* text, size_t size) {
  const void* address = exception.ExceptionRecord->ExceptionAddress;
  char module[MAX_PATH + 32] = "";
  if (DescribeModuleAddress(address, module, sizeof module)) {
    std::snprintf(text, size, " in %s", module);
    return;
  }
  const EXCEPTION_RECORD& record = *exception.ExceptionRecord;
  const bool executeFault = record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
                            record.NumberParameters >= 2 &&
                            record.ExceptionInformation[0] == EXCEPTION_EXECUTE_FAULT;
  if (executeFault &&
      DescribeModuleAddress(CallerOf(*exception.ContextRecord), module, sizeof module)) {
    std::snprintf(text, size, ", called from %s", module);
    return;
  }
  text[0] = '\0';
}

// For an access violation: what the code tried and where.
void DescribeAccess(const EXCEPTION_RECORD& record, char* text, size_t size) {
  text[0] = '\0';
  if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2) return;
  const ULONG_PTR kind = record.ExceptionInformation[0];
  const char* access = kind == EXCEPTION_EXECUTE_FAULT ? "execute"
                       : kind == EXCEPTION_WRITE_FAULT ? "write"
                                                       : "read";
  std::snprintf(text, size, ", %s of 0x%llX", access,
                static_cast<unsigned long long>(record.ExceptionInformation[1]));
}

// Written with WriteFile from buffers on the stack: the heap may be what failed.
void WriteCrashLine(const EXCEPTION_POINTERS& exception, const char* name) {
  const EXCEPTION_RECORD& record = *exception.ExceptionRecord;
  char access[64];
  DescribeAccess(record, access, sizeof access);
  char place[MAX_PATH + 64];
  DescribePlace(exception, place, sizeof place);
  char line[2 * MAX_PATH + 256];
  const int length = std::snprintf(
      line, sizeof line, "zedo-host: crashed: exception 0x%08lX (%s%s) at 0x%llX%s, thread %lu\n",
      static_cast<unsigned long>(record.ExceptionCode), name, access,
      static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(record.ExceptionAddress)), place,
      static_cast<unsigned long>(GetCurrentThreadId()));
  DWORD written = 0;
  if (length > 0) {
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line,
              static_cast<DWORD>(length < static_cast<int>(sizeof line) ? length : sizeof line - 1),
              &written, nullptr);
  }
}

[[noreturn]] void EndWith(const EXCEPTION_POINTERS& exception, const char* name) {
  WriteCrashLine(exception, name);
  // No module's detach code runs: the process is in an unknown state.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(crashExitCode));
  ExitProcess(static_cast<UINT>(crashExitCode));
}

LONG CALLBACK EndOnFault(EXCEPTION_POINTERS* exception) {
  const char* name = FaultName(exception->ExceptionRecord->ExceptionCode);
  if (name == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  EndWith(*exception, name);
}

// Anything that reaches the top unhandled, a fault or not, ends the run as well.
LONG WINAPI EndOnUnhandled(EXCEPTION_POINTERS* exception) {
  const char* name = FaultName(exception->ExceptionRecord->ExceptionCode);
  EndWith(*exception, name != nullptr ? name : "unhandled");
}

// Room on the stack for the handler after a stack overflow has used up the guard page.
constexpr ULONG kStackKeptForHandlerBytes = 32 * 1024;

}  // namespace

void EndRunOnCrash(int exitCode) {
  crashExitCode = exitCode;
  ULONG kept = kStackKeptForHandlerBytes;
  SetThreadStackGuarantee(&kept);
  AddVectoredExceptionHandler(1, EndOnFault);
  SetUnhandledExceptionFilter(EndOnUnhandled);
}
