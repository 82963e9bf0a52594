#pragma once
// A text file's bytes cut into lines for editing in place: each line's content and its end
// (LF, CR LF or none for a last line without one), after a UTF-8 byte-order mark. Pure C++:
// the documents that edit user files build and are tested on any system.

#include <string>
#include <string_view>
#include <vector>

struct TextLine {
  // Offsets into the text: the content from begin to contentEnd, its line end up to end.
  size_t begin = 0;
  size_t contentEnd = 0;
  size_t end = 0;
};

// The lines of text, after its byte-order mark; a last line without an end counts as one.
std::vector<TextLine> CutLines(std::string_view text);

// Where the text begins after its UTF-8 byte-order mark: 3 with one, else 0.
size_t TextStart(std::string_view text);

// The line end for added lines: CR LF when the first line ends so or when the text has no line
// end yet (a new file on Windows), else LF.
std::string LineEndOf(std::string_view text);

// Whether the text ends with a line that holds nothing but blanks (blank lines before added
// text are then not needed).
bool EndsWithBlankLine(std::string_view text);

// Whether the text (after its mark) holds nothing at all.
bool IsEmptyText(std::string_view text);

// The text made ready for lines added at its end: a line end after a last line without one.
void EndLastLine(std::string& text, const std::string& lineEnd);

// Space or tab (and the CR that a line end leaves), as the IR library's readers take blanks.
bool IsBlank(char c);
std::string_view Trimmed(std::string_view text);
bool IsBlankLine(std::string_view line);
// ASCII letters in any case, other bytes exactly, through the IR library's own comparison (a
// name holding a zero byte matches none).
bool SameAsciiName(std::string_view a, std::string_view b);
