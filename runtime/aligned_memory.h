#pragma once
// Heap blocks whose start is aligned to a power of two, for the vector routines.

#include <cstdint>

// Returns a block of size bytes aligned to alignment (a power of two from 1 to 128),
// or null when the heap is exhausted or the request cannot be represented.
void* AlignedAlloc(uint32_t size, uint8_t alignment);

// Frees a block from AlignedAlloc; null is allowed and does nothing.
void AlignedFree(void* p);
