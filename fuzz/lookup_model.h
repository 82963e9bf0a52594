#pragma once
// Which binding a report of a button sets off, as the button map documents it, written here
// apart from the library: a name matches the same name with ASCII letters in any case, "*"
// any name; the first report of a press (repeat count 0) passes, then with repeat n > 0 the
// repeats delay + 1, delay + 1 + n, ...; the first binding in table order that matches wins,
// one that binds "nothing" whatever the repeat; a built-in binding (line 0) does not count for
// a button that a binding of the file (line > 0) names.

#include <string_view>

#include "irremote/map/button_map.h"

bool sameNameIgnoringCase(std::string_view a, std::string_view b);

bool nameLetsThrough(std::string_view known, std::string_view reported);

// The binding that the report sets off; nullptr when none.
const ButtonBinding* bindingFor(ButtonTable table, std::string_view remote, std::string_view button,
                                unsigned long repeat);

// The first binding that names the report's remote and button, whatever the repeat.
const ButtonBinding* bindingNaming(ButtonTable table, std::string_view remote,
                                   std::string_view button);
