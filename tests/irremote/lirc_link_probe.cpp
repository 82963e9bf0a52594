// IRRemote.dll in a process of its own, for a test script that does to the network what a
// test program cannot (drops its packets in a namespace of its own). Opens the library (the
// server's address comes from ZEDO_LIRC), polls it every 10 ms for RUN_MS and prints, one line
// each as it happens: "power 0|1", "server <status line>" and "key <code>".
// Usage: lirc_link_probe.exe RUN_MS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using OpenFunction = DWORD(WINAPI*)(HWND, DWORD, DWORD, DWORD);
using CloseFunction = DWORD(WINAPI*)(HWND, DWORD);
using GetKeyCodeFunction = DWORD(WINAPI*)(DWORD*);
using PowerFunction = DWORD(WINAPI*)();
using GetStatusFunction = DWORD(WINAPI*)(DWORD, char*, DWORD);

template <typename Function>
Function Resolve(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

std::string ServerLine(GetStatusFunction getStatus) {
  char text[2048];
  const std::string status(text, getStatus(0, text, sizeof text));
  return status.substr(0, status.find("\r\n"));
}

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lirc_link_probe.exe RUN_MS\n");
    return 2;
  }
  const DWORD runMs = std::strtoul(argv[1], nullptr, 10);
  const HMODULE library = LoadLibraryA("IRRemote.dll");
  if (library == nullptr) return 3;
  const auto open = Resolve<OpenFunction>(library, "IR_Open");
  const auto close = Resolve<CloseFunction>(library, "IR_Close");
  const auto getKeyCode = Resolve<GetKeyCodeFunction>(library, "IR_GetKeyCode");
  const auto power = Resolve<PowerFunction>(library, "IR_Power");
  const auto getStatus = Resolve<GetStatusFunction>(library, "IR_GetStatus");
  if (!open || !close || !getKeyCode || !power || !getStatus) return 3;
  if ((open(nullptr, 0, 0, 0) & 0xFF) == 0) return 4;
  DWORD lastPower = 2;
  std::string lastServer;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < runMs) {
    DWORD repeat = 0;
    const DWORD key = getKeyCode(&repeat);
    if (key != 0) Print("key " + std::to_string(key));
    const DWORD up = power();
    if (up != lastPower) Print("power " + std::to_string(up));
    lastPower = up;
    const std::string server = ServerLine(getStatus);
    if (server != lastServer) Print("server " + server);
    lastServer = server;
    Sleep(10);
  }
  close(nullptr, 0);
  FreeLibrary(library);
  return 0;
}
