#pragma once
// The three decoders under comparison, each decoding one JPEG held in memory.

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  std::string name;
  std::vector<uint8_t> bytes;
  int width = 0;
  int height = 0;
};

class OurDecoder {
 public:
  OurDecoder();
  ~OurDecoder();
  // Decodes into this object's surface; the first decode starts its pool.
  bool decode(const Picture& picture);

 private:
  struct Surface;
  Surface* surface;
};

class TurboDecoder {
 public:
  TurboDecoder();
  ~TurboDecoder();
  bool decode(const Picture& picture);

 private:
  void* handle;
  std::vector<uint8_t> pixels;
};

bool decodeWithStb(const Picture& picture);
