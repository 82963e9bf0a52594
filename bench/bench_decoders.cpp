/*
 * Gives three JPEG decoders the same call: a Picture goes in, and true comes back when it was
 * decoded. The two classes keep their surface or handle between calls, while the stb_image
 * function allocates and frees its pixels every time.
 */
#include "bench/bench_decoders.h"

#include <stb/stb_image.h>
#include <turbojpeg.h>

#include "graphics/graphics_surface.h"
#include "runtime/byte_buffer.h"

struct OurDecoder::Surface {
  GraphicsSurface graphics;
};

OurDecoder::OurDecoder() : surface(new Surface) {}

OurDecoder::~OurDecoder() { delete surface; }

bool OurDecoder::decode(const Picture& picture) {
  ByteBuffer buffer(picture.bytes.data(), static_cast<uint32_t>(picture.bytes.size()));
  return surface->graphics.loadJpeg(buffer);
}

TurboDecoder::TurboDecoder() : handle(tjInitDecompress()) {}

TurboDecoder::~TurboDecoder() { tjDestroy(static_cast<tjhandle>(handle)); }

bool TurboDecoder::decode(const Picture& picture) {
  // Repeated decodes of one picture reuse this memory. Four bytes a pixel match TJPF_BGRX and the
  // pitch of 0 (unpadded rows) below.
  pixels.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  return tjDecompress2(static_cast<tjhandle>(handle), picture.bytes.data(),
                       static_cast<unsigned long>(picture.bytes.size()), pixels.data(),
                       picture.width, 0, picture.height, TJPF_BGRX, 0) == 0;
}

bool decodeWithStb(const Picture& picture) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(
      picture.bytes.data(), static_cast<int>(picture.bytes.size()), &width, &height, &channels, 4);
  stbi_image_free(pixels);
  return pixels != nullptr;
}
