#pragma once
// The host's events on stdout, one line each, written at once (unbuffered).

#include <string>

void WriteEvent(const std::string& line);
// Line feeds as the two characters \n, so that a text stays on one line.
std::string EscapeLineFeeds(const std::string& text);
