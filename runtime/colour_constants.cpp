#include <cstdint>

#include "runtime/aligned_memory.h"
#include "runtime/cpu_routines.h"

float* colourConstants = nullptr;

namespace {

constexpr uint32_t kGroupCount = 5;
constexpr uint32_t kLanes = 4;
constexpr uint32_t kTableBytes = kGroupCount * kLanes * sizeof(float);
constexpr uint8_t kTableAlignment = 16;

// The table's image: each value four times, one group per 16 bytes.
// 128.0, 1.370705, 0.698001, 0.337633, 1.732446 as IEEE single-precision bit patterns.
constexpr uint32_t kTableImage[kGroupCount * kLanes] = {
    0x43000000, 0x43000000, 0x43000000, 0x43000000,  // offset
    0x3FAF7343, 0x3FAF7343, 0x3FAF7343, 0x3FAF7343,  // Cr to red
    0x3F32B032, 0x3F32B032, 0x3F32B032, 0x3F32B032,  // Cr to green
    0x3EACDE3C, 0x3EACDE3C, 0x3EACDE3C, 0x3EACDE3C,  // Cb to green
    0x3FDDC0CA, 0x3FDDC0CA, 0x3FDDC0CA, 0x3FDDC0CA,  // Cb to blue
};
static_assert(sizeof(kTableImage) == kTableBytes);

}  // namespace

void PrepareConstantTables() {
  colourConstants = static_cast<float*>(AlignedAlloc(kTableBytes, kTableAlignment));
  if (colourConstants != nullptr) CopyBlock(colourConstants, kTableImage, kTableBytes);
}

void ReleaseConstantTables() {
  AlignedFree(colourConstants);
  colourConstants = nullptr;
}
