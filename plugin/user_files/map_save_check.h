#pragma once
// The check of a map about to be saved, by the IR library's own reading of it: every change
// reads back as intended (a set button gives its binding, a removed one has no entry of its
// own), and the library finds no problem that the file as it is did not have already (a
// block past its 64 KiB or 256-entry limits, a line it would not read). Pure C++.

#include <string>
#include <vector>

#include "plugin/setup/setup_bindings.h"

// Empty when newBytes may be saved in place of oldBytes; else why not, in plain words (UTF-8).
std::string MapSaveProblem(const std::string& oldBytes, const std::string& newBytes,
                           const std::vector<BindingChange>& changes);
