#pragma once
// The host's events on stdout, one line each, written at once (unbuffered).

#include <string>

void WriteEvent(const std::string& line);
// Carriage returns and line feeds as the two characters \r and \n, so that a text stays on
// one line.
std::string EscapeLineBreaks(const std::string& text);
// One event per line of text: "PREFIX LINE" for each line ended by CR LF, "PREFIX-tail REST"
// for a rest without one; a CR or LF that ends no line is escaped.
void WriteTextLines(const std::string& prefix, const std::string& text);
