#pragma once
// Full-resolution sample planes from a component's sample blocks.

#include "jpeg/decoder_routines.h"

class JpegComponent;

// Fills the component's upsampledPlane with the routine (allocating the plane on first use in
// an image); does nothing for a component whose sample blocks were never transformed.
void upsampleComponent(JpegComponent& component, UpsampleRoutine upsample);

// The plane of an allocated component: each sample repeated hScale times along its row and
// each row vScale times; with SSE2 for horizontal factors 1 and 2.
void upsampleSamples(const JpegComponent& component);
void upsampleSamplesSse2(const JpegComponent& component);
