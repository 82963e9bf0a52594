/*
 * Keeps GDI objects and device contexts in two tables keyed by handle value, together with the
 * stock objects, in one process-wide state. No function here takes the lock, so callers hold
 * GdiMutex() across a look-up and every use of the pointer it returns. An object's lifetime
 * follows its selection count: DeleteGdiObject erases an unselected object at once and only marks
 * a selected one, which the last CountDeselection then erases. Stock objects skip both counting
 * and deletion, so a new device context can hold them without any bookkeeping.
 */
#include "gdi_state.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "kernel_objects.h"

namespace platform {

namespace {

// DEFAULT_GUI_FONT (17) is the highest index served, which gives 18 slots. Indexes in that range
// that MakeStockObjects does not fill, such as 9, stay null.
constexpr int kStockObjectCount = DEFAULT_GUI_FONT + 1;

// The maps own their contents: erasing an entry destroys the object and invalidates any pointer
// obtained from a Find function.
struct GdiState {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> objects;
  std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> deviceContexts;
  std::array<HGDIOBJ, kStockObjectCount> stockObjects{};
  // Doubles as the mark that the stock objects exist; see StateWithStockObjects.
  HGDIOBJ defaultBitmap = nullptr;
};

// The function-local static is initialised exactly once even when threads race, so GdiMutex() can
// be reached before any lock is held.
GdiState& State() {
  static GdiState* const state = new GdiState;  // lives as long as any thread
  return *state;
}

uintptr_t Key(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

HGDIOBJ InsertStock(std::unique_ptr<GdiObject> object) {
  object->stock = true;
  return InsertGdiObject(std::move(object));
}

HGDIOBJ MakeStockBrush(UINT style, COLORREF color) {
  auto brush = std::make_unique<GdiObject>(OBJ_BRUSH);
  brush->brush = LOGBRUSH{style, color, 0};
  return InsertStock(std::move(brush));
}

HGDIOBJ MakeStockPen(UINT style, COLORREF color) {
  auto pen = std::make_unique<GdiObject>(OBJ_PEN);
  pen->pen = LOGPEN{style, POINT{0, 0}, color};
  return InsertStock(std::move(pen));
}

// As in any LOGFONT, a positive height means the cell height and a negative one the character
// height, hence -11 for DEFAULT_GUI_FONT.
HGDIOBJ MakeStockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
  auto font = std::make_unique<GdiObject>(OBJ_FONT);
  font->font.lfHeight = height;
  font->font.lfWeight = weight;
  font->font.lfCharSet = ANSI_CHARSET;
  font->font.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(font->font.lfFaceName, face, LF_FACESIZE - 1);
  return InsertStock(std::move(font));
}

HGDIOBJ MakeDefaultBitmap() {
  auto bitmap = std::make_unique<GdiObject>(OBJ_BITMAP);
  bitmap->bitmap.width = 1;
  bitmap->bitmap.height = 1;
  bitmap->bitmap.bitsPerPixel = 1;
  bitmap->bitmap.stride = 2;  // monochrome rows are padded to 16 bits
  // Allocated with calloc because FreeDeleter releases it with free. One row of 2 bytes is the
  // whole bitmap, and it starts zeroed.
  bitmap->bitmap.pixels.reset(static_cast<uint8_t*>(std::calloc(1, 2)));
  return InsertStock(std::move(bitmap));
}

void MakeStockObjects(GdiState& state) {
  std::array<HGDIOBJ, kStockObjectCount>& stock = state.stockObjects;
  stock[WHITE_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
  stock[LTGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
  stock[GRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
  stock[DKGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
  stock[BLACK_BRUSH] = MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
  stock[NULL_BRUSH] = MakeStockBrush(BS_NULL, RGB(0, 0, 0));
  stock[WHITE_PEN] = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
  stock[BLACK_PEN] = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
  stock[NULL_PEN] = MakeStockPen(PS_NULL, RGB(0, 0, 0));
  stock[OEM_FIXED_FONT] = MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
  stock[ANSI_FIXED_FONT] = MakeStockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
  stock[ANSI_VAR_FONT] = MakeStockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  stock[SYSTEM_FONT] = MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
  stock[DEVICE_DEFAULT_FONT] = MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
  stock[SYSTEM_FIXED_FONT] = MakeStockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
  stock[DEFAULT_GUI_FONT] =
      MakeStockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
  // Assigned last, so a non-null default bitmap implies that the whole stock array has been
  // filled.
  state.defaultBitmap = MakeDefaultBitmap();
}

// Creates the stock objects on first use. MakeStockObjects and its helpers must go through State()
// instead: calling this function while defaultBitmap is still null would recurse.
GdiState& StateWithStockObjects() {
  GdiState& state = State();
  if (state.defaultBitmap == nullptr) MakeStockObjects(state);
  return state;
}

// Also finds objects whose deletion is pending. The counting functions need that, since a DC may
// still hold such an object and its last release has to free it.
GdiObject* FindAnyGdiObject(HGDIOBJ handle) {
  const auto found = State().objects.find(Key(handle));
  return found == State().objects.end() ? nullptr : found->second.get();
}

}  // namespace

std::mutex& GdiMutex() { return State().mutex; }

HGDIOBJ InsertGdiObject(std::unique_ptr<GdiObject> object) {
  const uintptr_t value = NextHandleValue();
  State().objects.emplace(value, std::move(object));
  return reinterpret_cast<HGDIOBJ>(value);
}

GdiObject* FindGdiObject(HGDIOBJ handle) {
  GdiObject* object = FindAnyGdiObject(handle);
  return object != nullptr && !object->deletePending ? object : nullptr;
}

void CountSelection(HGDIOBJ handle) {
  GdiObject* object = FindAnyGdiObject(handle);
  if (object != nullptr && !object->stock) ++object->selectionCount;
}

void CountDeselection(HGDIOBJ handle) {
  GdiObject* object = FindAnyGdiObject(handle);
  // Stock objects were never counted on selection, so decrementing here would take their count
  // below zero.
  if (object == nullptr || object->stock) return;
  --object->selectionCount;
  // Example: a pen selected into one DC and then deleted has count 1 and is pending; releasing it
  // brings the count to 0 and erases it. Without the pending mark it stays in the table, ready to
  // be selected again.
  if (object->selectionCount == 0 && object->deletePending) State().objects.erase(Key(handle));
}

void DeleteGdiObject(HGDIOBJ handle) {
  GdiObject* object = FindAnyGdiObject(handle);
  if (object == nullptr || object->stock) return;
  if (object->selectionCount > 0) {
    // From here FindGdiObject no longer returns the object, although DCs that hold it keep its
    // handle.
    object->deletePending = true;
  } else {
    State().objects.erase(Key(handle));
  }
}

HDC InsertDeviceContext(bool memory) {
  StateWithStockObjects();
  auto deviceContext = std::make_unique<DeviceContext>();
  deviceContext->memory = memory;
  // The slots are filled without CountSelection, which is correct only because all four defaults
  // are stock objects.
  deviceContext->bitmap = DefaultBitmap();
  deviceContext->pen = StockObject(BLACK_PEN);
  deviceContext->brush = StockObject(WHITE_BRUSH);
  deviceContext->font = StockObject(SYSTEM_FONT);
  const uintptr_t value = NextHandleValue();
  State().deviceContexts.emplace(value, std::move(deviceContext));
  return reinterpret_cast<HDC>(value);
}

DeviceContext* FindDeviceContext(HDC handle) {
  const auto found = State().deviceContexts.find(Key(handle));
  return found == State().deviceContexts.end() ? nullptr : found->second.get();
}

void RemoveDeviceContext(HDC handle) {
  const DeviceContext* deviceContext = FindDeviceContext(handle);
  if (deviceContext == nullptr) return;
  // Each held object must be released before the DC is erased, or its count would never reach 0
  // and a pending deletion would never finish. A new object slot in DeviceContext has to be added
  // to this list.
  for (HGDIOBJ held :
       {deviceContext->bitmap, deviceContext->pen, deviceContext->brush, deviceContext->font}) {
    CountDeselection(held);
  }
  State().deviceContexts.erase(Key(handle));
}

HGDIOBJ StockObject(int index) {
  // Checked before the cast to size_t, where a negative index would become huge. Index 17 is the
  // last one accepted; 18 gives null.
  if (index < 0 || index >= kStockObjectCount) return nullptr;
  return StateWithStockObjects().stockObjects[static_cast<size_t>(index)];
}

HGDIOBJ DefaultBitmap() { return StateWithStockObjects().defaultBitmap; }

}  // namespace platform
