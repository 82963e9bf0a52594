#pragma once
// The processor-specific variants behind CopyBlock and ZeroBlock. Each variant uses its
// own instruction set; run one only on a processor that has it.

#include <cstdint>

// MMX: 8-byte loads and stores.
uint32_t CopyBlockMmx(void* destination, const void* source, uint32_t count);
void ZeroBlockMmx(void* destination, uint32_t count);

// MMX with the SSE streaming additions (or AMD's MMX extensions): prefetch, MOVNTQ, SFENCE.
uint32_t CopyBlockMmxStreaming(void* destination, const void* source, uint32_t count);
void ZeroBlockMmxStreaming(void* destination, uint32_t count);

// SSE2: 16-byte loads and MOVNTDQ stores.
uint32_t CopyBlockSse2Streaming(void* destination, const void* source, uint32_t count);
void ZeroBlockSse2Streaming(void* destination, uint32_t count);
