/*
 * Defines an atomic flag whose constant initialisation precedes every dynamic initialiser.
 */
#include "jpeg/decoder_fast_paths.h"

std::atomic<bool> decoderFastPaths{true};
