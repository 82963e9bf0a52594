// Processor time of an idle poll: IR_GetKeyCode called many times over a quiet daemon
// connection, the thread's processor time divided by the calls. Prints "idle-tick-us VALUE".
// Usage: idle_tick_bench CALLS (ZEDO_LIRC names the daemon)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

using OpenFunction = DWORD(WINAPI*)(HWND, DWORD, DWORD, DWORD);
using GetKeyCodeFunction = DWORD(WINAPI*)(DWORD*);

template <typename Function>
Function Resolve(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

double ThreadSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto ticks = [](FILETIME time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 100000;
  HMODULE library = LoadLibraryA("IRRemote.dll");
  if (library == nullptr || calls <= 0) return 2;
  const auto open = Resolve<OpenFunction>(library, "IR_Open");
  const auto getKeyCode = Resolve<GetKeyCodeFunction>(library, "IR_GetKeyCode");
  if (open == nullptr || getKeyCode == nullptr || (open(nullptr, 0, 0, 0) & 0xFF) == 0) return 3;
  const double start = ThreadSeconds();
  DWORD repeat = 0;
  for (long call = 0; call < calls; ++call) getKeyCode(&repeat);
  const double seconds = ThreadSeconds() - start;
  std::printf("idle-tick-us %.2f\n", seconds * 1e6 / static_cast<double>(calls));
  return 0;
}
