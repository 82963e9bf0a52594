#pragma once
// The values that the lines of a lircrc file's text can give, worked out apart from the
// parser: a value without blanks is a run of characters between blanks and line feeds, or
// the part of such a run after its first '=' (in "button=KEY"). A name that the parser keeps
// must be one of them, whole.

#include <string_view>
#include <unordered_set>

class TextValues {
 public:
  explicit TextValues(std::string_view text);

  bool holds(std::string_view name) const { return values.count(name) != 0; }

 private:
  std::unordered_set<std::string_view> values;
};
