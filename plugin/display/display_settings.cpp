// The library's answer checked field by field: a field it did not fill, or a value out of
// range, keeps its default.
#include "plugin/display/display_settings.h"

#include <cstddef>

#include "plugin/ir_library/ir_library_binding.h"

namespace {

// A message shown for less than this cannot be read; more than this is a fault.
constexpr unsigned long kShortestMs = 100;
constexpr unsigned long kLongestMs = 60000;

bool Filled(uint32_t size, size_t offset, size_t fieldSize) { return size >= offset + fieldSize; }

}  // namespace

DisplaySettings CurrentDisplaySettings() {
  DisplaySettings settings;
  if (IR_GetDisplaySettings == nullptr) return settings;
  IrDisplaySettings reported = {};
  const uint32_t size = IR_GetDisplaySettings(&reported, sizeof reported);
  if (Filled(size, offsetof(IrDisplaySettings, show), sizeof reported.show)) {
    settings.show = reported.show != 0;
  }
  if (Filled(size, offsetof(IrDisplaySettings, position), sizeof reported.position)) {
    if (reported.position == IR_DISPLAY_TOP) settings.place = DisplayPlace::kTop;
    if (reported.position == IR_DISPLAY_CENTRE) settings.place = DisplayPlace::kCentre;
  }
  if (Filled(size, offsetof(IrDisplaySettings, milliseconds), sizeof reported.milliseconds) &&
      reported.milliseconds >= kShortestMs && reported.milliseconds <= kLongestMs) {
    settings.milliseconds = static_cast<unsigned>(reported.milliseconds);
  }
  return settings;
}
