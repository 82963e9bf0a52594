#pragma once
// The setup's edits of the user's files against the IR library's own reading. An input is a
// header and a file: the header's first byte chooses the file (even: a button map, odd:
// settings.ini) and, above bit 0, how many edits follow (1 to 4), each given by four bytes (see
// edit_check.cpp); the rest is the file's bytes. Each edit is applied in turn and must be read
// back by the library as intended, with no new problem, and must leave every byte outside the
// blocks (lines of settings.ini) that it touches as it was. Files that the setup does not edit
// (UTF-16, near the library's size or entry limits) are passed over.

#include <cstddef>
#include <cstdint>
#include <string>

// Empty when every edit is right; else what went wrong, with the edit and the file.
std::string checkEdits(const uint8_t* data, size_t size);
