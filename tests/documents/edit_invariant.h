#pragma once
// Checks of an edited file against the file it was made from.

#include <gtest/gtest.h>

#include <string>

// The byte offset where line (from 1) of text begins; text.size() past its last line.
size_t LineStart(const std::string& text, size_t line);

// Success when result is original with only the bytes of lines first to last (from 1) of
// original changed; first == last + 1 allows only an insertion where line first begins.
::testing::AssertionResult ChangedOnlyLines(const std::string& original, const std::string& result,
                                            size_t first, size_t last);

// Success when result is original with the bytes of at most one of its lines changed, or with
// text inserted between two of its bytes: no line end of original is lost.
::testing::AssertionResult ChangedWithinOneLine(const std::string& original,
                                                const std::string& result);

// The line ends of text that are a LF without a CR before it.
size_t BareLineFeeds(const std::string& text);

// The variants of a file written with LF.
extern const std::string kByteOrderMark;
std::string WithCrLf(const std::string& text);
std::string WithoutFinalNewline(const std::string& text);
