// A thread-local CBT hook that sees every dialog when it is activated.
#include "host/dialog_watch.h"

#include <windows.h>

#include <string>

#include "host/about_panel_probe.h"
#include "host/bitmap_file.h"
#include "host/by_hand_report.h"
#include "host/client_capture.h"
#include "host/event_log.h"
#include "host/host_window.h"
#include "host/setup_driver.h"
#include "plugin/about/about_box.h"
#include "plugin/setup/setup_dialog.h"

namespace {

constexpr int kMessageBoxTextId = 0xFFFF;

HHOOK hook = nullptr;
HWND lastDialog = nullptr;
HWND aboutDialog = nullptr;
HostOptions watchOptions;
// --config-again: whether this cycle's second config was asked for, and the box it was asked
// from, which is closed a while later.
bool configAgainAsked = false;
HWND firstAboutBox = nullptr;
// How long after the second config the first box closes: time for a second box to open,
// be captured and closed.
constexpr UINT kSecondConfigWaitMs = 1500;

std::string WindowText(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void AnswerMessageBox(HWND box) {
  char text[1024] = "";
  GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof text);
  WriteEvent("box " + WindowText(box) + "|" + EscapeLineBreaks(text));
  if (watchOptions.byHand) {
    WriteDialogButtons(box);
    return;
  }
  PostMessageA(box, WM_COMMAND, TakeMessageBoxAnswer(), 0);
}

// --setup: "Set up…" pressed once the box is captured; the box closes when the setup has.
bool setupAsked = false;
HWND setupDialog = nullptr;

void AskForSetup(HWND dialog) {
  setupAsked = true;
  HWND button = GetDlgItem(dialog, kAboutSetupButtonId);
  WriteEvent(button != nullptr ? "setup-button present" : "setup-button missing");
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kAboutSetupButtonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

void CloseAboutBox(HWND dialog) {
  switch (watchOptions.aboutClose) {
    case AboutCloseMethod::kOkButton:
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      break;
    case AboutCloseMethod::kEscapeKey: {
      HWND focus = GetFocus();
      PostMessageA(focus != nullptr ? focus : dialog, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      break;
    }
    case AboutCloseMethod::kCloseBox:
      PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case AboutCloseMethod::kPlayerClose:
      PostPlayerClose(GetWindow(dialog, GW_OWNER));
      break;
  }
}

BOOL CALLBACK CountAboutBox(HWND window, LPARAM counter) {
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) == "#32770" && IsWindowVisible(window) &&
      WindowText(window) == "ZEDO Remote") {
    ++*reinterpret_cast<int*>(counter);
  }
  return TRUE;
}

// The about boxes open on this thread.
int CountAboutBoxes() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountAboutBox, reinterpret_cast<LPARAM>(&count));
  return count;
}

void CALLBACK CloseFirstAboutBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  CloseAboutBox(firstAboutBox);
}

// The first box of the cycle stays open while config is called again; false for any other.
bool AskForConfigAgain(HWND dialog) {
  if (!watchOptions.configAgain || configAgainAsked) return false;
  configAgainAsked = true;
  firstAboutBox = dialog;
  ScheduleConfigAgain(GetWindow(dialog, GW_OWNER));
  SetTimer(nullptr, 0, kSecondConfigWaitMs, CloseFirstAboutBox);
  return true;
}

void CALLBACK CaptureAboutBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  HWND dialog = aboutDialog;
  // A dialog gone before its capture was no about box: a message box that the system activated
  // again while it ended, seen on a loaded machine.
  if (!IsWindow(dialog)) return;
  // The suite's programs share one display: a window of another test that covered the box
  // while it painted would leave a hole in what the box drew. Above every other window and
  // painted again whole, the box is captured as it draws itself.
  SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(dialog, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  CapturedPixels captured;
  CaptureClientArea(dialog, captured);
  if (!watchOptions.aboutBitmapPath.empty() && !captured.pixels.empty()) {
    WriteBitmapFile(watchOptions.aboutBitmapPath, captured.pixels.data(), captured.width,
                    captured.height);
  }
  WriteEvent("caption " + WindowText(dialog));
  WriteEvent("about " + std::to_string(captured.width) + "x" + std::to_string(captured.height));
  if (watchOptions.aboutText) WriteAboutStatusText(dialog);
  if (watchOptions.aboutCopy) {
    PressCopyButtonAndWriteClipboard(dialog, watchOptions.clipboardHeldMs);
  }
  if (watchOptions.configAgain) WriteEvent("about-boxes " + std::to_string(CountAboutBoxes()));
  if (watchOptions.openSetup && !setupAsked && GetDlgItem(dialog, kAboutSetupButtonId) != nullptr) {
    AskForSetup(dialog);
    return;
  }
  if (watchOptions.openSetup && !setupAsked) WriteEvent("setup-button missing");
  if (!AskForConfigAgain(dialog)) CloseAboutBox(dialog);
}

bool IsSetup(HWND dialog) {
  char caption[64] = "";
  GetWindowTextA(dialog, caption, sizeof caption);
  return std::string(caption) == "Remote setup";
}

void OnDialogActivated(HWND dialog) {
  if (dialog == lastDialog) return;
  lastDialog = dialog;
  if (GetDlgItem(dialog, kMessageBoxTextId) != nullptr) {
    AnswerMessageBox(dialog);
    return;
  }
  // Active again after one of its message boxes: the script goes on.
  if (dialog == setupDialog) return;
  if (IsSetup(dialog)) {
    setupDialog = dialog;
    if (watchOptions.byHand) {
      WriteEvent("setup-open " + WindowText(dialog));
      WriteDialogButtons(dialog);
      StartLabelReport(dialog);
      return;
    }
    StartSetupScript(dialog, watchOptions.setupScript);
    return;
  }
  // --by-hand: the box is written once and left open to the person.
  if (watchOptions.byHand) {
    if (dialog == aboutDialog) return;
    aboutDialog = dialog;
    WriteEvent("about-open " + WindowText(dialog));
    WriteDialogButtons(dialog);
    return;
  }
  // Active again while the setup is open or after it: the setup's end closes the box.
  if (dialog == aboutDialog && setupAsked) return;
  aboutDialog = dialog;
  SetTimer(nullptr, 0, watchOptions.aboutMs, CaptureAboutBox);
}

LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
  // The setup's end, written before its window handles its destruction: from then on the
  // remote's presses reach the player again. The box closes after it.
  if (code == HCBT_DESTROYWND && setupDialog != nullptr &&
      reinterpret_cast<HWND>(wParam) == setupDialog) {
    setupDialog = nullptr;
    WriteEvent("setup-closed");
    if (watchOptions.byHand) {
      StopLabelReport();
    } else {
      CloseAboutBox(aboutDialog);
    }
  }
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770") OnDialogActivated(window);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void StartDialogWatch(const HostOptions& options) {
  watchOptions = options;
  hook = SetWindowsHookExA(WH_CBT, WatchActivation, nullptr, GetCurrentThreadId());
}

void NewDialogWatchCycle() {
  configAgainAsked = false;
  setupAsked = false;
  setupDialog = nullptr;
}

void StopDialogWatch() {
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  hook = nullptr;
}
