// The plain and the error message box.
#include "plugin/message_boxes.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr const char* kErrorFooter =
    "\n__________________________________________"
    "\nIR Remote Inactive";
// Room for the longest message (112 characters with the footer) and then some.
constexpr size_t kErrorMessageSize = 256;

}  // namespace

void ShowPlainBox(const char* text) { MessageBoxA(nullptr, text, "ZEDO Remote", MB_OK); }

void ShowErrorBox(const char* text) {
  char message[kErrorMessageSize];
  std::snprintf(message, sizeof message, "%s%s", text, kErrorFooter);
  MessageBoxA(nullptr, message, "ZEDO Remote Error", MB_OK);
}
