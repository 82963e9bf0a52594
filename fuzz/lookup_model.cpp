/*
 * Answers lookups by a plain walk through the table in order, built from two small tests: whether
 * a binding names the remote and button, and whether its repeat rule lets the report through.
 */
#include "fuzz/lookup_model.h"

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool repeatPasses(const ButtonBinding& binding, unsigned long repeat) {
  if (repeat == 0) return true;
  // Repeats up to the delay stop here, which also keeps the unsigned subtraction below from
  // wrapping. With delay 2 and repeat 3, repeats 3, 6 and 9 pass: (6 - 2 - 1) % 3 is 0.
  if (binding.repeat == 0 || repeat <= binding.delay) return false;
  return (repeat - binding.delay - 1) % binding.repeat == 0;
}

bool names(const ButtonBinding& binding, std::string_view remote, std::string_view button) {
  return nameLetsThrough(binding.remote, remote) && nameLetsThrough(binding.button, button);
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

bool nameLetsThrough(std::string_view known, std::string_view reported) {
  return known == BUTTON_MAP_ANY || sameNameIgnoringCase(known, reported);
}

const ButtonBinding* bindingFor(ButtonTable table, std::string_view remote, std::string_view button,
                                unsigned long repeat) {
  bool namedByFile = false;
  for (unsigned i = 0; i < table.count; ++i) {
    const ButtonBinding& binding = table.bindings[i];
    if (!names(binding, remote, button)) continue;
    // A file binding that named the button but held back this repeat still shuts out the built-in
    // ones after it. The rule relies on the file's bindings standing first in the table.
    if (binding.line == 0 && namedByFile) return nullptr;
    if (binding.keyCode == BUTTON_MAP_NOTHING || repeatPasses(binding, repeat)) return &binding;
    namedByFile = namedByFile || binding.line > 0;
  }
  return nullptr;
}

const ButtonBinding* bindingNaming(ButtonTable table, std::string_view remote,
                                   std::string_view button) {
  for (unsigned i = 0; i < table.count; ++i) {
    if (names(table.bindings[i], remote, button)) return &table.bindings[i];
  }
  return nullptr;
}
