// A text file's bytes cut into lines for editing in place.
#include "plugin/user_files/text_lines.h"

#include "irremote/ascii_text.h"

namespace {

// Finds line boundaries as offsets, so that an editor can replace or insert bytes in place and
// leave the rest alone. The functions that look at lines start after this mark, and the blank and
// name tests lean on the library's ASCII helpers. Offsets go stale once the text is edited.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

size_t TextStart(std::string_view text) {
  return text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
}

std::vector<TextLine> CutLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t position = TextStart(text);
  while (position < text.size()) {
    TextLine line;
    line.begin = position;
    size_t newline = text.find('\n', position);
    line.end = newline == std::string_view::npos ? text.size() : newline + 1;
    line.contentEnd = newline == std::string_view::npos ? text.size() : newline;
    // For "a\r\n" at 0 this gives contentEnd 1 and end 3. The first test keeps an empty line from
    // looking at a byte before its begin.
    if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
    lines.push_back(line);
    position = line.end;
  }
  return lines;
}

std::string LineEndOf(std::string_view text) {
  size_t newline = text.find('\n', TextStart(text));
  if (newline == std::string_view::npos) return "\r\n";
  return newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

bool EndsWithBlankLine(std::string_view text) {
  std::vector<TextLine> lines = CutLines(text);
  if (lines.empty()) return false;
  const TextLine& last = lines.back();
  // A last line of blanks without a line end does not count as a blank line yet.
  if (last.end == last.contentEnd) return false;
  return IsBlankLine(text.substr(last.begin, last.contentEnd - last.begin));
}

bool IsEmptyText(std::string_view text) { return TextStart(text) == text.size(); }

void EndLastLine(std::string& text, const std::string& lineEnd) {
  // A text of the mark alone gets no line end, so the first added line stays first.
  if (!IsEmptyText(text) && !text.ends_with('\n')) text += lineEnd;
}

bool IsBlank(char c) { return AsciiIsBlank(c) != 0; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlankLine(std::string_view line) { return Trimmed(line).empty(); }

bool SameAsciiName(std::string_view a, std::string_view b) {
  // The copy gives the library the terminated string it takes for a; b goes with its length.
  return a.size() == b.size() &&
         AsciiNameEquals(std::string(a).c_str(), b.data(), static_cast<unsigned>(b.size())) != 0;
}
