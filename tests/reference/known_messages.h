#pragma once
// Every text the decoder reports.

#include <string>

bool isKnownDecoderMessage(const std::string& text);
