#pragma once
// The base of the decoder's exceptions: an exception that carries a fixed English message.

#include <exception>
#include <string>
#include <utility>

class GraphicsException : public std::exception {
 public:
  explicit GraphicsException(std::string text) : message(std::move(text)) {}

  const char* what() const noexcept override { return message.c_str(); }

 private:
  std::string message;
};
