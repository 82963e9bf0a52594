// Building a track number from digits.
#include "plugin/player/typed_track_number.h"

namespace {

// Five digits cover any list the player holds, and the value stays far from overflow.
constexpr uint32_t kMostDigits = 5;

}  // namespace

void AddDigit(TypedTrackNumber& number, uint32_t digit, DWORD now) {
  if (digit > 9) return;
  number.lastDigitTick = now;
  if (number.digits == kMostDigits) return;
  number.value = number.value * 10 + digit;
  ++number.digits;
}

bool BeingTyped(const TypedTrackNumber& number) { return number.digits > 0; }

bool TypingEnded(const TypedTrackNumber& number, DWORD now) {
  return BeingTyped(number) && now - number.lastDigitTick >= kTypedNumberTimeoutMs;
}

uint32_t TakeNumber(TypedTrackNumber& number) {
  const uint32_t value = number.value;
  number = TypedTrackNumber{};
  return value;
}
