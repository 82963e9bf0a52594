// Holds Wine's desktop for the length of a test suite.
//
// Wine's desktop process (explorer) ends a second after the last program on the desktop ends,
// and the next program that needs a window starts it again, handing it its own Unix standard
// error: ctest then counts that test as running until the desktop process ends, and each
// restart is a moment where programs that start together race for the desktop. Started by the
// suite's script before any test, this program starts the desktop on output of its own and
// keeps it in use, so that no test ever starts it. It prints "desktop held" once the desktop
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
