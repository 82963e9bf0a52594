/*
 * Collects views into the caller's text rather than copies, so the text must outlive the object; a
 * run such as "button=KEY" gives both the whole run and "KEY".
 */
#include "fuzz/text_values.h"

namespace {

constexpr std::string_view kSeparators = " \t\r\n";

}  // namespace

TextValues::TextValues(std::string_view text) {
  size_t start = text.find_first_not_of(kSeparators);
  while (start != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
    const std::string_view run = text.substr(start, end - start);
    values.insert(run);
    const size_t equals = run.find('=');
    if (equals != std::string_view::npos) values.insert(run.substr(equals + 1));
    start = text.find_first_not_of(kSeparators, end);
  }
}
