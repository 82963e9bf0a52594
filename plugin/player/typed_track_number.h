#pragma once
// A track number typed on the remote's digits: it grows with each digit and is taken 1.5 s
// after the last one (checked at the poll ticks), or at once when OK ends it.

#include <windows.h>

#include <cstdint>

constexpr DWORD kTypedNumberTimeoutMs = 1500;

struct TypedTrackNumber {
  uint32_t value = 0;
  uint32_t digits = 0;  // 0: no number is being typed
  DWORD lastDigitTick = 0;
};

// Adds digit (0 to 9) at the tick now. Digits past the fifth are ignored.
void AddDigit(TypedTrackNumber& number, uint32_t digit, DWORD now);
bool BeingTyped(const TypedTrackNumber& number);
// Whether the time after the last digit has run out at now (unsigned: the wrap does no harm).
bool TypingEnded(const TypedTrackNumber& number, DWORD now);
// The number typed; typing starts afresh.
uint32_t TakeNumber(TypedTrackNumber& number);
