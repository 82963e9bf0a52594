// Checks of an edited file against the file it was made from.
#include "tests/documents/edit_invariant.h"

#include <algorithm>

size_t LineStart(const std::string& text, size_t line) {
  size_t offset = 0;
  for (size_t current = 1; current < line; ++current) {
    size_t newline = text.find('\n', offset);
    if (newline == std::string::npos) return text.size();
    offset = newline + 1;
  }
  return offset;
}

::testing::AssertionResult ChangedOnlyLines(const std::string& original, const std::string& result,
                                            size_t first, size_t last) {
  size_t begin = LineStart(original, first);
  size_t end = std::max(begin, LineStart(original, last + 1));
  size_t kept = begin + (original.size() - end);
  // The size test comes first: it keeps the head and tail from overlapping in result, and the
  // start position computed for the tail from wrapping below zero.
  if (kept <= result.size() && result.compare(0, begin, original, 0, begin) == 0 &&
      result.compare(result.size() - (original.size() - end), std::string::npos, original, end) ==
          0) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the original's bytes outside " << begin << " to " << end << " (lines " << first
         << " to " << last << ") are not all kept\noriginal:\n"
         << original << "\nresult:\n"
         << result;
}

::testing::AssertionResult ChangedWithinOneLine(const std::string& original,
                                                const std::string& result) {
  size_t shorter = std::min(original.size(), result.size());
  size_t prefix = 0;
  while (prefix < shorter && original[prefix] == result[prefix]) ++prefix;
  size_t suffix = 0;
  // Limiting the sum to the shorter length stops a byte from counting in both runs: for "aa"
  // against "aaa" the prefix takes 2, the suffix stays 0 and changed is empty.
  while (prefix + suffix < shorter &&
         original[original.size() - 1 - suffix] == result[result.size() - 1 - suffix]) {
    ++suffix;
  }
  std::string changed = original.substr(prefix, original.size() - suffix - prefix);
  if (changed.find('\n') == std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "more than one line changed: '" << changed << "'\noriginal:\n"
         << original << "\nresult:\n"
         << result;
}

size_t BareLineFeeds(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A line feed at index 0 has nothing before it and counts as bare; testing i first also avoids
    // reading text[-1].
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++count;
  }
  return count;
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Expects text with bare line feeds, as an existing "\r\n" would become "\r\r\n".
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Removes one newline at most: "a\n\n" becomes "a\n", and empty text comes back unchanged.
std::string WithoutFinalNewline(const std::string& text) {
  return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
}
