#pragma once
// Full-resolution sample planes from a component's sample blocks.

class JpegComponent;

// Fills the component's upsampledPlane (allocating it on first use in an image); does
// nothing for a component whose sample blocks were never transformed.
void upsampleComponent(JpegComponent& component);
