#pragma once
// Marks a function that uses SSE2 intrinsics, so that it compiles in every build; callers
// run it only when the processor has SSE2 (cpuInfo.hasSse2).

#define ZEDO_SSE2 __attribute__((target("sse2")))
