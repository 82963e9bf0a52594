/* Cuts the text of a lircrc file into its lines: without a UTF-8 byte-order mark, line ends,
   comments and outer blanks, within the limits of file size and line length. */
#ifndef ZEDO_IRREMOTE_LIRCRC_LINE_READER_H
#define ZEDO_IRREMOTE_LIRCRC_LINE_READER_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TextSpan {
  const char* text;
  unsigned length;
} TextSpan;

typedef enum LircrcLineStatus {
  LIRCRC_LINE,
  LIRCRC_END_OF_TEXT,
  /* The line is longer than BUTTON_MAP_MAX_LINE_LENGTH. */
  LIRCRC_LINE_TOO_LONG,
  /* The line runs past the first BUTTON_MAP_MAX_FILE_SIZE bytes. */
  LIRCRC_FILE_TOO_LARGE
} LircrcLineStatus;

typedef struct LircrcLineReader {
  const char* text;
  /* End of the complete lines within the size limit. */
  unsigned usableLength;
  int truncated;
  unsigned position;
  /* Number (from 1) of the line that NextLircrcLine returned last. */
  unsigned lineNumber;
  /* For a line that is only a comment, the comment from its '#', trimmed; else empty. */
  TextSpan comment;
} LircrcLineReader;

void StartLircrcLines(LircrcLineReader* reader, const char* text, unsigned length);

/* The next line, trimmed and without its comment (from a '#' at its start or after a blank);
   a status other than LIRCRC_LINE ends the reading, with lineNumber at the line concerned. */
LircrcLineStatus NextLircrcLine(LircrcLineReader* reader, TextSpan* line);

#ifdef __cplusplus
}
#endif

#endif
