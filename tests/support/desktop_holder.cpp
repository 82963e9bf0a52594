// Holds Wine's desktop for the length of a test suite.
//
// Wine's desktop process (explorer) ends a second after the last program on the desktop ends,
// and the next program that needs a window starts it again, handing it its own Unix standard
// output and error. A test that reads a child's output until the pipe closes then waits for
// the desktop process, which in turn waits for that test to end: the suite hangs. Started by
// the suite's script before any test, this program starts the desktop on its own output and
// keeps it in use, so no test ever starts it. It prints "desktop held" once the desktop
// window exists and ends when its standard input ends.
#include <windows.h>

#include <cstdio>

int main() {
  if (GetDesktopWindow() == nullptr) {
    std::fputs("desktop_holder: no desktop window\n", stderr);
    return 1;
  }
  std::puts("desktop held");
  std::fflush(stdout);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char byte = 0;
  DWORD read = 0;
  while (ReadFile(input, &byte, 1, &read, nullptr) && read > 0) {
  }
  return 0;
}
