/* Cuts the text of a lircrc file into its lines: without a UTF-8 byte-order mark, line ends,
   comments and outer blanks, within the limits of file size and line length. */
#include "irremote/map/lircrc_line_reader.h"

#include "irremote/ascii_text.h"
#include "irremote/map/button_map.h"

/* Hands out the lines of a text that the caller holds, one per call, as spans pointing into that
   text; nothing is copied, so the text must outlive the spans. StartLircrcLines must run first: it
   fixes how far lines are read and steps over a byte-order mark. NextLircrcLine then finds the
   line's end, checks its length, cuts the comment and trims the rest, moving position and line
   number on. */
static const char byteOrderMark[] = "\xEF\xBB\xBF";

static unsigned EndOfLastCompleteLine(const char* text, unsigned length) {
  while (length > 0 && text[length - 1] != '\n') --length;
  return length;
}

void StartLircrcLines(LircrcLineReader* reader, const char* text, unsigned length) {
  reader->text = text;
  reader->truncated = length > BUTTON_MAP_MAX_FILE_SIZE;
  /* A text over the limit is cut back to just behind its last '\n' within the limit, so that no
     half line is handed out. */
  reader->usableLength =
      reader->truncated ? EndOfLastCompleteLine(text, BUTTON_MAP_MAX_FILE_SIZE) : length;
  reader->position = 0;
  reader->lineNumber = 0;
  reader->comment.text = text;
  reader->comment.length = 0;
  if (length >= 3 && text[0] == byteOrderMark[0] && text[1] == byteOrderMark[1] &&
      text[2] == byteOrderMark[2]) {
    reader->position = 3;
  }
}

static TextSpan Trimmed(const char* text, unsigned length) {
  TextSpan span;
  while (length > 0 && AsciiIsBlank(*text)) {
    ++text;
    --length;
  }
  while (length > 0 && AsciiIsBlank(text[length - 1])) --length;
  span.text = text;
  span.length = length;
  return span;
}

static unsigned WithoutComment(const char* text, unsigned length) {
  unsigned i;
  /* In "a#b #c" the '#' at index 1 follows no blank and stays in the line; the one at index 4
     starts the comment, so 4 is returned. */
  for (i = 0; i < length; ++i) {
    if (text[i] == '#' && (i == 0 || AsciiIsBlank(text[i - 1]))) return i;
  }
  return length;
}

LircrcLineStatus NextLircrcLine(LircrcLineReader* reader, TextSpan* line) {
  const char* start = reader->text + reader->position;
  unsigned length = 0;
  unsigned contentLength;
  unsigned commentStart;
  if (reader->position >= reader->usableLength) {
    ++reader->lineNumber;
    return reader->truncated ? LIRCRC_FILE_TOO_LARGE : LIRCRC_END_OF_TEXT;
  }
  ++reader->lineNumber;
  while (reader->position + length < reader->usableLength && start[length] != '\n') ++length;
  /* Steps over the '\n' too. After a last line without one, position ends one past usableLength,
     hence the >= in the test for the end. */
  reader->position += length + 1;
  /* The '\r' of a CRLF line end goes first, so it does not count towards the length limit. */
  contentLength = (length > 0 && start[length - 1] == '\r') ? length - 1 : length;
  if (contentLength > BUTTON_MAP_MAX_LINE_LENGTH) return LIRCRC_LINE_TOO_LONG;
  commentStart = WithoutComment(start, contentLength);
  *line = Trimmed(start, commentStart);
  reader->comment =
      Trimmed(start + commentStart, line->length == 0 ? contentLength - commentStart : 0);
  return LIRCRC_LINE;
}
