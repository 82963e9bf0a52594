#pragma once
// Upsampling with SSE2 loads and streaming stores: the same plane as the straightforward
// copy and replication, written 16 bytes at a time without reading it back.

class JpegComponent;

// Fills the component's allocated plane when its horizontal factor is 1 or 2 (any vertical
// factor); returns false, writing nothing, for other factors.
bool upsampleWithSse2(const JpegComponent& component);
