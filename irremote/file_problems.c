/* A reading's problems, for the debugger and the status. */
#include "irremote/file_problems.h"

#include <windows.h>

/* Must run before a reading's first KeepFileProblem, which appends to the first message and relies
   on a count of 0. */
void FileProblemsClear(FileProblems* problems) {
  problems->count = 0;
  MessageClear(&problems->first);
}

void KeepFileProblem(FileProblems* problems, const char* message) {
  SendProblemToDebugger(message);
  if (problems->count++ == 0) MessageAppend(&problems->first, message);
}

void SendProblemToDebugger(const char* message) {
  WCHAR wide[MESSAGE_TEXT_SIZE];
  /* Two bytes for each wide character, as a double-byte code page may need. */
  char ansi[2 * MESSAGE_TEXT_SIZE];
  /* The length -1 converts the NUL too; a message that does not fit gives 0 and is not sent at
     all. */
  if (MultiByteToWideChar(CP_UTF8, 0, message, -1, wide, MESSAGE_TEXT_SIZE) == 0 ||
      WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, sizeof ansi, NULL, NULL) == 0) {
    return;
  }
  OutputDebugStringA(ansi);
  OutputDebugStringA("\n");
}

int DescribeFileProblem(MessageText* line, const char* heading, const MessageText* failure,
                        const FileProblems* problems) {
  MessageClear(line);
  if (failure->text[0] == '\0' && (problems == NULL || problems->count == 0)) return 0;
  MessageAppend(line, heading);
  if (failure->text[0] != '\0') {
    MessageAppend(line, failure->text);
    return 1;
  }
  /* Here problems is not NULL: with no failure text, the check above has already returned for
     NULL. */
  MessageAppend(line, problems->first.text);
  /* A count of 3 adds " (and 2 more)". */
  if (problems->count > 1) {
    MessageAppend(line, " (and ");
    MessageAppendNumber(line, problems->count - 1);
    MessageAppend(line, " more)");
  }
  return 1;
}
