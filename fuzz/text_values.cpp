#include "fuzz/text_values.h"

namespace {

constexpr std::string_view kSeparators = " \t\r\n";
constexpr size_t kMostNumberDigits = 5;

}  // namespace

TextValues::TextValues(std::string_view text) {
  size_t start = text.find_first_not_of(kSeparators);
  while (start != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
    const std::string_view run = text.substr(start, end - start);
    add(run);
    const size_t equals = run.find('=');
    if (equals != std::string_view::npos) add(run.substr(equals + 1));
    start = text.find_first_not_of(kSeparators, end);
  }
}

void TextValues::add(std::string_view value) {
  values.insert(value);
  if (value.empty() || value.size() > kMostNumberDigits) return;
  unsigned number = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return;
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  numbers.insert(number);
}
