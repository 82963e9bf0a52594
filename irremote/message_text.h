/* A bounded text for messages and status lines, built without printf. */
#ifndef ZEDO_IRREMOTE_MESSAGE_TEXT_H
#define ZEDO_IRREMOTE_MESSAGE_TEXT_H

#ifdef __cplusplus
extern "C" {
#endif

#define MESSAGE_TEXT_SIZE 512

typedef struct MessageText {
  char text[MESSAGE_TEXT_SIZE];
  unsigned length;
} MessageText;

void MessageClear(MessageText* message);

/* Appends what fits, always leaving the text terminated; text may be UTF-8, of which only
   whole characters are appended. */
void MessageAppend(MessageText* message, const char* text);
void MessageAppendNumber(MessageText* message, unsigned long number);

/* Appends text from a file (length bytes) in single quotes: at most 32 characters, and
   anything but printable ASCII shown as '?'. */
void MessageAppendQuoted(MessageText* message, const char* text, unsigned length);

/* Appends a time of day as HH:MM:SS. */
void MessageAppendClockTime(MessageText* message, unsigned hour, unsigned minute, unsigned second);

/* Clears message and starts it with "FILE:LINE: ". */
void MessageStartAt(MessageText* message, const char* fileName, unsigned line);

#ifdef __cplusplus
}
#endif

#endif
