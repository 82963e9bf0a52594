#pragma once
// What a gen_zedo entry's config value binds, worked out here apart from the parser: the
// entry's config line found in the text from its begin line, its comment and blanks cut, its
// function name and number read by a table of its own. The key code and the number that the
// parser gives the entry's binding must be these.

#include <optional>
#include <string_view>

#include "fuzz/lircrc_line_model.h"

struct ConfigBinding {
  unsigned keyCode = 0;
  unsigned argument = 0;
};

// The binding of the entry that begins at line beginLine (from 1); nothing when the model
// finds no config line in it or cannot read the value.
std::optional<ConfigBinding> configBindingOf(std::string_view text, const LircrcLines& lines,
                                             unsigned beginLine);
