// The player's thread's time in ShowOnScreen, the display's code linked in: the first show
// (class, window, fonts and picture made), an update of the shown display in place (a held
// volume button: same size, new text and bar) and a new message of another size; and, apart,
// the display's own drawing of an update (layout, text and composition, without the system's
// window calls). Prints one line per case: "CASE median-us VALUE p99-us VALUE count N".
// Usage: display_bench UPDATES
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plugin/display/display_picture.h"
#include "plugin/display/display_placement.h"
#include "plugin/display/on_screen_display.h"
#include "plugin/plugin_record.h"

namespace {

constexpr int kFirstShows = 50;

double NowUs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// The player's loop between two presses.
void HandleWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

double TimedShow(HWND player, const OnScreenMessage& message) {
  const double start = NowUs();
  ShowOnScreen(player, message);
  const double elapsed = NowUs() - start;
  HandleWaitingMessages();
  return elapsed;
}

void PrintFigures(const char* name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  std::printf("%s median-us %.1f p99-us %.1f count %zu\n", name, median, p99, times.size());
}

OnScreenMessage VolumeMessage(int step) {
  const int percent = step % 101;
  return {L"Volume " + std::to_wstring(percent) + L" %", percent};
}

double TimedDrawing(DisplayPicture& picture, HWND player, const OnScreenMessage& message) {
  const double start = NowUs();
  const PlayerMonitor monitor = MonitorOfPlayer(player);
  const int32_t lineHeight = FirstLineHeight(monitor.rect.height(), monitor.dpi);
  const DisplayLayout layout =
      LayOutDisplay(monitor.rect, picture.Measure(message, lineHeight), DisplayPlace::kBottom);
  picture.Draw(message, layout);
  return NowUs() - start;
}

HWND CreatePlayerWindow(HINSTANCE instance) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"DisplayBenchPlayer";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"player", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                         480, nullptr, nullptr, instance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const int updates = argc > 1 ? std::atoi(argv[1]) : 0;
  if (updates <= 0) {
    std::fputs("usage: display_bench UPDATES\n", stderr);
    return 2;
  }
  pluginRecord.moduleInstance = GetModuleHandleW(nullptr);
  HWND player = CreatePlayerWindow(pluginRecord.moduleInstance);
  ShowWindow(player, SW_SHOWNORMAL);
  std::vector<double> first;
  for (int index = 0; index < kFirstShows; ++index) {
    first.push_back(TimedShow(player, VolumeMessage(index)));
    CloseOnScreenDisplay();
  }
  std::vector<double> inPlace;
  for (int index = 0; index < updates; ++index) {
    inPlace.push_back(TimedShow(player, VolumeMessage(index)));
  }
  const OnScreenMessage others[] = {
      {L"Next \u00b7 4. Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144", -1},
      {L"Paused", -1},
      {L"3. \u6d77\u3078\n1:23 / 4:05", -1}};
  std::vector<double> replaced;
  for (int index = 0; index < updates; ++index) {
    replaced.push_back(TimedShow(player, others[index % std::size(others)]));
  }
  CloseOnScreenDisplay();
  DisplayPicture picture;
  std::vector<double> drawing;
  for (int index = 0; index < updates; ++index) {
    drawing.push_back(TimedDrawing(picture, player, VolumeMessage(index)));
  }
  DestroyWindow(player);
  PrintFigures("first-show", first);
  PrintFigures("update-in-place", inPlace);
  PrintFigures("new-message", replaced);
  PrintFigures("drawing-of-an-update", drawing);
  return 0;
}
