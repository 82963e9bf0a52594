#pragma once
// The host's events on stdout, one line each, written at once (unbuffered).

#include <string>

void WriteEvent(const std::string& line);
// Line feeds as the two characters \n, so that a text stays on one line.
std::string EscapeLineFeeds(const std::string& text);
// One event per line of text: "PREFIX LINE" for each line ended by CR LF, "PREFIX-tail REST"
// for a rest without one; a CR or LF that ends no line is written as \r or \n.
void WriteTextLines(const std::string& prefix, const std::string& text);
