// Loading a JPEG picture, from a module's RT_RCDATA resource or from bytes, into the surface.
#include <exception>

#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"

bool GraphicsSurface::loadPicture(HMODULE module, const char* name) {
  HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(10));
  if (found == nullptr) {
    setErrorText("Cannot Find Resource");
    return false;
  }
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) {
    setErrorText("Cannot Load Resource");
    return false;
  }
  const DWORD size = SizeofResource(module, found);
  const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
  ByteBuffer buffer(data, size);
  loadJpeg(buffer);
  FreeResource(loaded);
  return true;
}

bool GraphicsSurface::loadJpeg(ByteBuffer& buffer) {
  if (decoder == nullptr) decoder = new JpegDecoder(this);
  // When no workers could be made the pool stays not started, acquireIdleWorker hands out
  // none and the decoder transforms on this thread.
  if (!idctPoolStarted) startIdctPool();
  try {
    decoder->readImage(buffer);
  } catch (const std::exception& error) {
    setErrorText(error.what());
    return false;
  }
  return true;
}
