/* A bounded text for messages and status lines, built without printf. */
#include "irremote/message_text.h"

/* Builds a text piece by piece in a fixed buffer, dropping without a sign what does not fit.
   Appending continues at message->length and leaves the text terminated, so a new message needs
   MessageClear or MessageStartAt first. Digits and quoted text go in byte by byte, whole strings
   through MessageAppend, which also keeps UTF-8 characters whole. */
enum { MOST_QUOTED_CHARACTERS = 32 };

static void AppendCharacter(MessageText* message, char c) {
  /* The + 1 keeps a byte for the terminator, so length never passes MESSAGE_TEXT_SIZE - 1. */
  if (message->length + 1 >= MESSAGE_TEXT_SIZE) return;
  message->text[message->length++] = c;
  message->text[message->length] = '\0';
}

void MessageClear(MessageText* message) {
  message->length = 0;
  message->text[0] = '\0';
}

static int IsUtf8Continuation(char c) { return ((unsigned char)c & 0xC0) == 0x80; }

/* Appends what fits; a UTF-8 character that does not fit whole is left out whole. */
void MessageAppend(MessageText* message, const char* text) {
  while (*text != '\0' && message->length + 1 < MESSAGE_TEXT_SIZE) {
    message->text[message->length++] = *text++;
  }
  message->text[message->length] = '\0';
  /* A continuation byte next in line means the copy stopped inside a character; at the end of text
     this is '\0' and nothing is taken back. */
  if (!IsUtf8Continuation(*text)) return;
  /* Takes off the continuation bytes already copied, then the lead byte below. Of E2 82 AC with
     room for two, 82 goes here and E2 after the loop. */
  while (message->length > 0 && IsUtf8Continuation(message->text[message->length - 1])) {
    --message->length;
  }
  if (message->length > 0) --message->length;
  message->text[message->length] = '\0';
}

void MessageAppendNumber(MessageText* message, unsigned long number) {
  char digits[24];
  unsigned count = 0;
  /* Runs at least once, so 0 gives "0". The digits come out last first (42 as '2', '4') and are
     appended in reverse. */
  do {
    digits[count++] = (char)('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count > 0) AppendCharacter(message, digits[--count]);
}

void MessageAppendQuoted(MessageText* message, const char* text, unsigned length) {
  unsigned i;
  AppendCharacter(message, '\'');
  for (i = 0; i < length && i < MOST_QUOTED_CHARACTERS; ++i) {
    char c = text[i];
    /* Bytes of UTF-8 characters fall outside this range whether char is signed or not, so each
       becomes its own '?'. */
    AppendCharacter(message, (c >= ' ' && c <= '~') ? c : '?');
  }
  if (length > MOST_QUOTED_CHARACTERS) MessageAppend(message, "...");
  AppendCharacter(message, '\'');
}

static void AppendTwoDigits(MessageText* message, unsigned value) {
  if (value < 10) AppendCharacter(message, '0');
  MessageAppendNumber(message, value);
}

void MessageAppendClockTime(MessageText* message, unsigned hour, unsigned minute, unsigned second) {
  AppendTwoDigits(message, hour);
  AppendCharacter(message, ':');
  AppendTwoDigits(message, minute);
  AppendCharacter(message, ':');
  AppendTwoDigits(message, second);
}

void MessageStartAt(MessageText* message, const char* fileName, unsigned line) {
  MessageClear(message);
  MessageAppend(message, fileName);
  MessageAppend(message, ":");
  MessageAppendNumber(message, line);
  MessageAppend(message, ": ");
}
