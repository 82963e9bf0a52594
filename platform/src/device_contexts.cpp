// The desktop window, device contexts and their drawing state.

#include <windows.h>

#include "gdi_state.h"

namespace platform {

namespace {

// The only window natively: the desktop, whose DCs have no pixels.
const HWND kDesktopWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10010));

// Takes the GDI lock itself, so a caller must not already hold it: a std::mutex cannot be locked
// twice by one thread.
HDC NewDeviceContext(bool memory) {
  std::lock_guard<std::mutex> lock(GdiMutex());
  return InsertDeviceContext(memory);
}

// Frees a DC of the given kind; false when the handle is no such DC.
bool RemoveDeviceContextOfKind(HDC hdc, bool memory) {
  std::lock_guard<std::mutex> lock(GdiMutex());
  const DeviceContext* deviceContext = FindDeviceContext(hdc);
  // The kind is checked under the same lock as the removal, so no other thread can free or replace
  // the DC in between. A DC of the wrong kind stays alive.
  if (deviceContext == nullptr || deviceContext->memory != memory) return false;
  RemoveDeviceContext(hdc);
  return true;
}

// Replaces one drawing-state value of a DC and returns the previous one, or `failure` when
// the DC or the value is not valid.
template <typename Value, typename IsValid>
Value ExchangeState(HDC hdc, Value DeviceContext::*member, Value newValue, Value failure,
                    IsValid isValid) {
  std::lock_guard<std::mutex> lock(GdiMutex());
  DeviceContext* deviceContext = FindDeviceContext(hdc);
  // Tested before anything is written, so a rejected value leaves the DC as it was.
  if (deviceContext == nullptr || !isValid(newValue)) return failure;
  const Value previous = deviceContext->*member;
  deviceContext->*member = newValue;
  return previous;
}

// Value is deduced from both the member and the failure value, so their types must match exactly;
// that is why callers cast CLR_INVALID to COLORREF.
template <typename Value>
Value ReadState(HDC hdc, Value DeviceContext::*member, Value failure) {
  std::lock_guard<std::mutex> lock(GdiMutex());
  const DeviceContext* deviceContext = FindDeviceContext(hdc);
  return deviceContext == nullptr ? failure : deviceContext->*member;
}

// Both ends are included: for stretch modes, 1 to 4 pass and 5 fails. The limits are captured by
// value because the returned lambda outlives this call.
auto InRange(int lowest, int highest) {
  return [lowest, highest](int value) { return value >= lowest && value <= highest; };
}

// Accepts all 32-bit values, so the colour setters fail only for an unknown DC.
bool AnyColor(COLORREF) { return true; }

}  // namespace

}  // namespace platform

HWND WINAPI GetDesktopWindow(void) { return platform::kDesktopWindow; }

HDC WINAPI GetDC(HWND hWnd) {
  if (hWnd != nullptr && hWnd != platform::kDesktopWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Makes a new DC on each call, so every successful GetDC needs its own ReleaseDC.
  return platform::NewDeviceContext(false);
}

int WINAPI ReleaseDC(HWND, HDC hDC) {
  // The window argument is ignored; a memory DC gives 0 and is not freed.
  return platform::RemoveDeviceContextOfKind(hDC, false) ? 1 : 0;
}

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  if (hdc != nullptr) {
    // This block ends before NewDeviceContext is called, because that locks the same mutex and
    // would deadlock if it were still held here. The given DC is only checked for existence; none
    // of its state is passed on.
    std::lock_guard<std::mutex> lock(platform::GdiMutex());
    if (platform::FindDeviceContext(hdc) == nullptr) return nullptr;
  }
  return platform::NewDeviceContext(true);
}

BOOL WINAPI DeleteDC(HDC hdc) {
  // DCs of windows are given back with ReleaseDC, not deleted.
  return platform::RemoveDeviceContextOfKind(hdc, true) ? TRUE : FALSE;
}

int WINAPI SetGraphicsMode(HDC hdc, int iMode) {
  // Valid modes start at 1, so a returned 0 can only mean failure.
  return platform::ExchangeState(hdc, &platform::DeviceContext::graphicsMode, iMode, 0,
                                 platform::InRange(GM_COMPATIBLE, GM_ADVANCED));
}

int WINAPI GetGraphicsMode(HDC hdc) {
  return platform::ReadState(hdc, &platform::DeviceContext::graphicsMode, 0);
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
  return platform::ExchangeState(hdc, &platform::DeviceContext::textColor, color,
                                 static_cast<COLORREF>(CLR_INVALID), platform::AnyColor);
}

COLORREF WINAPI GetTextColor(HDC hdc) {
  return platform::ReadState(hdc, &platform::DeviceContext::textColor,
                             static_cast<COLORREF>(CLR_INVALID));
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
  return platform::ExchangeState(hdc, &platform::DeviceContext::backgroundColor, color,
                                 static_cast<COLORREF>(CLR_INVALID), platform::AnyColor);
}

COLORREF WINAPI GetBkColor(HDC hdc) {
  return platform::ReadState(hdc, &platform::DeviceContext::backgroundColor,
                             static_cast<COLORREF>(CLR_INVALID));
}

int WINAPI SetBkMode(HDC hdc, int mode) {
  return platform::ExchangeState(hdc, &platform::DeviceContext::backgroundMode, mode, 0,
                                 platform::InRange(TRANSPARENT, OPAQUE));
}

int WINAPI GetBkMode(HDC hdc) {
  return platform::ReadState(hdc, &platform::DeviceContext::backgroundMode, 0);
}

int WINAPI SetStretchBltMode(HDC hdc, int mode) {
  return platform::ExchangeState(hdc, &platform::DeviceContext::stretchMode, mode, 0,
                                 platform::InRange(BLACKONWHITE, HALFTONE));
}

int WINAPI GetStretchBltMode(HDC hdc) {
  return platform::ReadState(hdc, &platform::DeviceContext::stretchMode, 0);
}
