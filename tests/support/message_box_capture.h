#pragma once
// Lets code that reports through MessageBoxA run unattended: while a capture lives, every
// message box that the creating thread shows is recorded and closed with OK at once.
// One capture per thread at a time. Under Wine the boxes are real windows, so the test
// program needs an X server (xvfb-run -a).

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct CapturedBox {
  std::string caption;
  std::string text;
  UINT type;  // the box's buttons: MB_OK, MB_OKCANCEL, MB_YESNO, ... (type & MB_TYPEMASK)
};

class MessageBoxCapture {
 public:
  MessageBoxCapture();
  ~MessageBoxCapture();
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  // The boxes shown so far, oldest first.
  std::vector<CapturedBox> boxes() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};
