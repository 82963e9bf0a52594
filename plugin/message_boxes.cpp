// The plain and the error message box.
#include "plugin/message_boxes.h"

#include <windows.h>

#include <string>

namespace {

constexpr const char* kErrorFooter =
    "\n__________________________________________"
    "\nIR Remote Inactive";

}  // namespace

void ShowPlainBox(const char* text) { MessageBoxA(nullptr, text, "ZEDO Remote", MB_OK); }

void ShowErrorBox(const char* text) {
  const std::string message = std::string(text) + kErrorFooter;
  MessageBoxA(nullptr, message.c_str(), "ZEDO Remote Error", MB_OK);
}
