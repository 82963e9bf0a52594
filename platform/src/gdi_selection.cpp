// Selecting objects into device contexts.

#include <windows.h>

#include "gdi_state.h"

namespace platform {

namespace {

// Returns the address of the slot, so that SelectObject can read the old handle and store the new
// one through the same pointer. Types that a DC does not hold give null.
HGDIOBJ* SlotFor(DeviceContext& deviceContext, DWORD objectType) {
  switch (objectType) {
    case OBJ_BITMAP:
      return &deviceContext.bitmap;
    case OBJ_PEN:
      return &deviceContext.pen;
    case OBJ_BRUSH:
      return &deviceContext.brush;
    case OBJ_FONT:
      return &deviceContext.font;
    default:
      return nullptr;
  }
}

// A bitmap goes only into memory DCs, and into one DC at a time (stock bitmaps excepted).
bool CanSelect(const DeviceContext& deviceContext, const GdiObject& object) {
  if (object.type != OBJ_BITMAP) return true;
  return deviceContext.memory && (object.stock || object.selectionCount == 0);
}

}  // namespace

}  // namespace platform

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  platform::DeviceContext* deviceContext = platform::FindDeviceContext(hdc);
  const platform::GdiObject* object = platform::FindGdiObject(h);
  if (deviceContext == nullptr || object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Dereferenced without a null check: this relies on every GdiObject having one of the four types
  // SlotFor knows.
  HGDIOBJ* slot = platform::SlotFor(*deviceContext, object->type);
  const HGDIOBJ previous = *slot;
  // Must come before CanSelect: a bitmap already held by this DC has a count of 1 and would be
  // refused.
  if (previous == h) return previous;
  // A refusal leaves the DC and the counts as they were and sets no last error.
  if (!platform::CanSelect(*deviceContext, *object)) return nullptr;
  *slot = h;
  platform::CountSelection(h);
  // May free the previous object if its deletion was pending; the handle returned below then no
  // longer names a live object.
  platform::CountDeselection(previous);
  return previous;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  platform::DeviceContext* deviceContext = platform::FindDeviceContext(hdc);
  if (deviceContext == nullptr) return nullptr;
  HGDIOBJ* slot = platform::SlotFor(*deviceContext, type);
  return slot == nullptr ? nullptr : *slot;
}
