#pragma once
// The decoder's exceptions.

#include "jpeg/graphics_exception.h"

// The decoder's own failures, and stream failures passed on.
class JpegError : public GraphicsException {
 public:
  using GraphicsException::GraphicsException;
};

// Malformed input, or a coding process that is not supported.
class JpegBadStream : public JpegError {
 public:
  using JpegError::JpegError;
};
