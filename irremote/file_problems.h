/* The problems of one reading of a file of the user's (the button map, settings.ini): each
   sent to the debugger, the first kept for the status with the count of all. */
#ifndef ZEDO_IRREMOTE_FILE_PROBLEMS_H
#define ZEDO_IRREMOTE_FILE_PROBLEMS_H

#include "irremote/message_text.h"

typedef struct FileProblems {
  unsigned count;
  MessageText first;
} FileProblems;

void FileProblemsClear(FileProblems* problems);

/* Sends the problem to the debugger, counts it and keeps it when it is the first. */
void KeepFileProblem(FileProblems* problems, const char* message);

/* Sends a message (UTF-8) to the debugger in the ANSI code page, as debuggers and Wine's
   debugstr channel read it: a character outside the code page shows as '?' there, while the
   status shows it as it is. */
void SendProblemToDebugger(const char* message);

/* The status line: heading and the failure of the last reading when there is one, else
   heading and the first of problems (NULL before any reading) with the count of the others;
   0 (and an empty line) when there is neither. */
int DescribeFileProblem(MessageText* line, const char* heading, const MessageText* failure,
                        const FileProblems* problems);

#endif
