// config and the about dialog's procedure.
#include "plugin/about_box.h"

#include <exception>
#include <new>

#include "graphics/graphics_surface.h"
#include "plugin/plugin_record.h"

GraphicsSurface* aboutSurface = nullptr;

namespace {

constexpr WORD kAboutDialogId = 1007;

// The box opens whatever happens here; no exception may unwind into the host.
void LoadAboutPicture(GraphicsSurface& surface, HINSTANCE module) {
  try {
    surface.loadPicture(module, "IMAGE1");
  } catch (const std::exception&) {
    // The surface keeps what it holds (at worst its initial black picture).
  }
}

}  // namespace

void config() {
  const HINSTANCE module = pluginRecord.moduleInstance;
  // Without a surface the box still opens, on the dialog's standard background.
  aboutSurface = new (std::nothrow) GraphicsSurface();
  if (aboutSurface != nullptr) LoadAboutPicture(*aboutSurface, module);
  DialogBoxParamA(module, MAKEINTRESOURCEA(kAboutDialogId), pluginRecord.hostWindow,
                  AboutDialogProc, 0);
  delete aboutSurface;
  aboutSurface = nullptr;
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextA(dialog, "ZEDO Remote");
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return 0;
    case WM_ERASEBKGND:
      if (aboutSurface == nullptr) return FALSE;
      BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, aboutSurface->width, aboutSurface->height,
             aboutSurface->memoryDC, 0, 0, SRCCOPY);
      return TRUE;
    default:
      return FALSE;
  }
}
